#pragma once
// The default error report: every exception that leaves an event handler, a timer event or a
// window's creation ends here, is shown to the user, and the program goes on.
#include "platform/ui/ui_services.h"

#include <QString>

#include <exception>
#include <functional>

namespace orbelin::ui {

// The text as the report shows it, ended as a sentence of its language. A Chinese text (one with
// Chinese outside its quotes) gets "。" unless it ends in "。", "！", "？", "……" or an English
// reason's own ".", "!" or "?"; any other gets a full stop when its last character's code is
// above that of the full stop, unless that is "。".
QString FormatErrorText(const QString& text);

// What the user reads of an exception: the translation of its English source text, filled with
// its arguments, when it carries one (orbelin::Error); its what() otherwise.
QString ErrorText(const std::exception& error);

// Carriage returns break lines in a message box; Qt only breaks at line feeds.
QString WithDisplayLineBreaks(const QString& text);

// Runs a handler; an exception that leaves it is reported through ui.ReportError.
// Returns false when one was reported.
bool RunReportingErrors(UiServices& ui, const std::function<void()>& handler);

}  // namespace orbelin::ui
