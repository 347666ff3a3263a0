#include "platform/ui/error_report.h"

#include "model/errors.h"

#include <QCoreApplication>

#include <exception>
#include <string>
#include <vector>

namespace orbelin::ui {

QString FormatErrorText(const QString& text)
{
    // A translated text ends its sentence with the ideographic full stop, which is one already.
    if (!text.isEmpty() && text.back().unicode() > u'.' && text.back() != u'\u3002')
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

QString ErrorText(const std::exception& error)
{
    const auto* ours = dynamic_cast<const Error*>(&error);
    if (ours == nullptr || ours->SourceText() == nullptr)
        return QString::fromUtf8(error.what());
    const QString translated = QCoreApplication::translate("Error", ours->SourceText());
    std::vector<std::string> arguments = ours->Arguments();
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (ours->ArgumentIsTranslated(i))
            arguments[i] = QCoreApplication::translate("Error", arguments[i].c_str()).toStdString();
    return QString::fromStdString(FilledText(translated.toStdString(), arguments));
}

bool RunReportingErrors(UiServices& ui, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ui.ReportError(ErrorText(error));
    } catch (...) {
        ui.ReportError(QCoreApplication::translate("Error", "Unknown error"));
    }
    return false;
}

}  // namespace orbelin::ui
