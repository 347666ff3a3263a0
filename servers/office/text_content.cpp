#include "text_content.h"

#include <QtEndian>

namespace orbelin::office {
namespace {

// Characters that no text format holds: C0 controls other than tab, line feed, vertical tab
// (Word's manual line break), form feed and carriage return; and DEL.
bool IsStrayControl(char16_t unit)
{
    return (unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\v' && unit != '\f' && unit != '\r') ||
           unit == 0x7F;
}

// More than a trace: over 1 in 100 characters, and more than the odd few of a short file.
bool MoreThanATrace(qsizetype suspicious, qsizetype characters)
{
    return suspicious > 4 && suspicious * 100 > characters;
}

bool Utf16ReadsAsText(const QByteArray& sample, qsizetype from, bool bigEndian)
{
    const qsizetype units = (sample.size() - from) / 2;
    const auto unitAt = [&](qsizetype i) -> char16_t {
        const char* at = sample.constData() + from + 2 * i;
        return bigEndian ? qFromBigEndian<char16_t>(at) : qFromLittleEndian<char16_t>(at);
    };
    qsizetype suspicious = 0;
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t unit = unitAt(i);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) < 0xE000) {
            ++i;  // a surrogate pair
            continue;
        }
        const bool unpaired = unit >= 0xD800 && unit < 0xE000 && i + 1 < units;
        const bool privateUse = unit >= 0xE000 && unit < 0xF900;
        if (IsStrayControl(unit) || unpaired || privateUse || unit >= 0xFFFE)
            ++suspicious;
    }
    return !MoreThanATrace(suspicious, units);
}

}  // namespace

// Measured on noise: random bytes hold about 11 % stray controls, and read as UTF-16 about 13 %
// private-use characters and unpaired surrogates; the text formats saved under document names
// (RTF, HTML and XML in UTF-8, GBK or GB18030, MHT, flat ODF, Word and Excel 2003 XML) hold none
// of these, or a stray one. Invalid UTF-8 and GB18030 are no sign of noise: Word's web pages are
// often windows-1252 and older pages Shift-JIS, which LibreOffice reads and prints correctly.
// RTF may embed raw bytes after \bin, which documents almost never do within their first bytes.
bool ReadsAsText(const QByteArray& sample)
{
    if (sample.startsWith("\xFF\xFE"))
        return Utf16ReadsAsText(sample, 2, false);
    if (sample.startsWith("\xFE\xFF"))
        return Utf16ReadsAsText(sample, 2, true);
    // UTF-16 markup without a byte order mark: NUL bytes are the other half of each character.
    if (sample.size() >= 2 && sample[0] == '<' && sample[1] == '\0')
        return Utf16ReadsAsText(sample, 0, false);
    if (sample.size() >= 2 && sample[0] == '\0' && sample[1] == '<')
        return Utf16ReadsAsText(sample, 0, true);
    qsizetype suspicious = 0;
    for (const char byte : sample)
        if (IsStrayControl(static_cast<unsigned char>(byte)))
            ++suspicious;
    return !MoreThanATrace(suspicious, sample.size());
}

}  // namespace orbelin::office
