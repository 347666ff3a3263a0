#include "binary_header.h"

#include "compound_file.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace orbelin::office {
namespace {

bool StartsWith(const QByteArray& head, std::initializer_list<unsigned char> bytes)
{
    if (head.size() < static_cast<qsizetype>(bytes.size()))
        return false;
    return std::equal(bytes.begin(), bytes.end(), head.begin(), [](unsigned char expected, char actual) {
        return expected == static_cast<unsigned char>(actual);
    });
}

uint16_t U16(const QByteArray& bytes, qsizetype at)
{
    return at + 2 <= bytes.size() ? qFromLittleEndian<uint16_t>(bytes.constData() + at) : 0;
}

uint32_t U32(const QByteArray& bytes, qsizetype at)
{
    return at + 4 <= bytes.size() ? qFromLittleEndian<uint32_t>(bytes.constData() + at) : 0;
}

// A local file header: one of the compression methods ZIP archives use, and a name.
bool PlausibleZip(const QByteArray& head)
{
    const uint16_t method = U16(head, 8);
    const uint16_t nameLength = U16(head, 26);
    return head.size() >= 30 && (method <= 20 || method == 93 || method == 95 || method == 98 || method == 99) &&
           nameLength > 0 && nameLength <= 1024;
}

// The FIB of Word 1 and 2: the text runs from fcMin to fcMac, within the file.
bool PlausibleWinWord(const QByteArray& head, qint64 size)
{
    const uint32_t textStart = U32(head, 0x18);
    const uint32_t textEnd = U32(head, 0x1C);
    return head.size() >= 0x20 && textStart >= 0x20 && textStart <= textEnd && textEnd <= size;
}

// Word for DOS and Write: a 128-byte header, then the text up to fcMac, within the file.
bool PlausibleWordForDos(const QByteArray& head, qint64 size)
{
    const uint32_t textEnd = U32(head, 0x0E);
    return head.size() >= 128 && textEnd >= 128 && textEnd <= size;
}

// WordPerfect's prefix: the document area starts after the 16-byte prefix, within the file.
bool PlausibleWordPerfect(const QByteArray& head, qint64 size)
{
    const uint32_t documentStart = U32(head, 4);
    return head.size() >= 16 && documentStart >= 16 && documentStart <= size;
}

// The BOF record that opens Excel 2 to 4 files: 4 bytes (Excel 2) or 6 (Excel 3 and 4) of
// version and kind, the kind a worksheet, chart, macro sheet or workbook.
bool PlausibleBiff(const QByteArray& head)
{
    const uint16_t length = U16(head, 2);
    const uint16_t kind = U16(head, 6);
    return head.size() >= 8 && length >= 4 && length <= 16 &&
           (kind == 0x0010 || kind == 0x0020 || kind == 0x0040 || kind == 0x0100);
}

}  // namespace

Signature SignatureOf(const QByteArray& head)
{
    if (HasCompoundFileSignature(head))
        return Signature::CompoundFile;
    if (StartsWith(head, {'P', 'K', 0x03, 0x04}))
        return Signature::Zip;
    if (StartsWith(head, {0xDB, 0xA5}) || StartsWith(head, {0x9B, 0xA5}))
        return Signature::WinWord;
    if (StartsWith(head, {0x31, 0xBE, 0x00, 0x00}) || StartsWith(head, {0x32, 0xBE, 0x00, 0x00}))
        return Signature::WordForDos;
    if (StartsWith(head, {0xFF, 'W', 'P', 'C'}))
        return Signature::WordPerfect;
    if (StartsWith(head, {0x09, 0x00}) || StartsWith(head, {0x09, 0x02}) || StartsWith(head, {0x09, 0x04}))
        return Signature::Biff;
    return Signature::None;
}

bool PlausibleHeader(Signature signature, const QByteArray& head, qint64 size)
{
    switch (signature) {
    case Signature::Zip:
        return PlausibleZip(head);
    case Signature::WinWord:
        return PlausibleWinWord(head, size);
    case Signature::WordForDos:
        return PlausibleWordForDos(head, size);
    case Signature::WordPerfect:
        return PlausibleWordPerfect(head, size);
    case Signature::Biff:
        return PlausibleBiff(head);
    case Signature::CompoundFile:
    case Signature::None:
        break;
    }
    return false;
}

}  // namespace orbelin::office
