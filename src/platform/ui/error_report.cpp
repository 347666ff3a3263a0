#include "platform/ui/error_report.h"

#include <exception>

namespace orbelin::ui {

QString FormatErrorText(const QString& text)
{
    if (!text.isEmpty() && text.back().unicode() > u'.')
        return text + u'.';
    return text;
}

QString WithDisplayLineBreaks(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

bool RunReportingErrors(UiServices& ui, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ui.ReportError(QString::fromUtf8(error.what()));
    } catch (...) {
        ui.ReportError(QStringLiteral("Unknown error"));
    }
    return false;
}

}  // namespace orbelin::ui
