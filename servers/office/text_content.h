#pragma once
// Whether bytes that LibreOffice would read through its text or HTML import are text at all.
#include <QByteArray>

namespace orbelin::office {

// True when `sample` (the start of a file) reads as text in any encoding the suites save their
// text formats in; false for binary noise, even noise that begins like markup or RTF.
bool ReadsAsText(const QByteArray& sample);

}  // namespace orbelin::office
