#include "platform/ui/error_report.h"

#include "model/errors.h"
#include "platform/error_texts.h"

#include <QCoreApplication>

#include <exception>
#include <string>
#include <vector>

namespace orbelin::ui {

namespace {

bool IsChineseCharacter(char16_t code)
{
    // CJK radicals, symbols and punctuation, the ideographs, the compatibility ideographs, the
    // full-width forms ("）", "："...), and the high surrogates of the supplementary ideographs.
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0xD840 && code <= 0xD8BF);
}

// A Chinese sentence: Chinese outside what it quotes. An English text naming a Chinese file
// quotes the name; a Chinese one may quote a system's English reason after "：" unquoted, and
// is still Chinese.
bool IsChineseSentence(const QString& text)
{
    int curlyDepth = 0;
    bool straightQuoted = false;
    for (const QChar c : text) {
        if (c == u'\u201C')
            ++curlyDepth;
        else if (c == u'\u201D' && curlyDepth > 0)
            --curlyDepth;
        else if (c == u'"')
            straightQuoted = !straightQuoted;
        else if (curlyDepth == 0 && !straightQuoted && IsChineseCharacter(c.unicode()))
            return true;
    }
    return false;
}

// Ends as a sentence already: Chinese sentence punctuation, or the English reason it ends in
// ended its own sentence.
bool EndsChineseSentence(const QString& text)
{
    const char16_t last = text.back().unicode();
    return last == u'\u3002' || last == u'\uFF01' || last == u'\uFF1F' || last == u'.' || last == u'!' ||
           last == u'?' || text.endsWith(u"\u2026\u2026");
}

}  // namespace

QString FormatErrorText(const QString& text)
{
    if (text.isEmpty())
        return text;
    if (IsChineseSentence(text))
        return EndsChineseSentence(text) ? text : text + u'\u3002';
    // The ideographic full stop ends an English text quoting a Chinese one, too.
    if (text.back().unicode() > u'.' && text.back() != u'\u3002')
        return text + u'.';
    return text;
}

QString WithDisplayLineBreaks(const QString& text)
{
    QString shown = text;
    // Pairs go first; otherwise each "\r\n" would become two line feeds.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

QString ErrorText(const std::exception& error)
{
    const auto* ours = dynamic_cast<const Error*>(&error);
    if (ours == nullptr || ours->SourceText() == nullptr)
        return QString::fromUtf8(error.what());
    const QString translated = ErrorTexts::tr(ours->SourceText());
    std::vector<std::string> arguments = ours->Arguments();
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (ours->ArgumentIsTranslated(i))
            arguments[i] = ErrorTexts::tr(arguments[i].c_str()).toStdString();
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
        ui.ReportError(ErrorTexts::tr("Unknown error"));
    }
    return false;
}

}  // namespace orbelin::ui
