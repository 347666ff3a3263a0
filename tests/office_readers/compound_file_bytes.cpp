#include "compound_file_bytes.h"

#include <QtEndian>

#include <stdexcept>

namespace orbelin::office {
namespace {

constexpr qsizetype kSector = 512;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kTableSector = 0xFFFFFFFD;
constexpr quint32 kNoEntry = 0xFFFFFFFF;

void Put16(QByteArray& bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void Put32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// A directory entry: its name in UTF-16 with the terminating NUL counted, its kind (5 the root,
// 2 a stream), its right sibling and its child.
void PutEntry(QByteArray& directory, qsizetype index, const QString& name, quint8 kind, quint32 sibling, quint32 child,
              quint32 start, quint32 size)
{
    const qsizetype at = index * 128;
    for (qsizetype i = 0; i < name.size(); ++i)
        Put16(directory, at + 2 * i, name[i].unicode());
    Put16(directory, at + 0x40, static_cast<quint16>(2 * (name.size() + 1)));
    directory[at + 0x42] = static_cast<char>(kind);
    Put32(directory, at + 0x44, kNoEntry);
    Put32(directory, at + 0x48, sibling);
    Put32(directory, at + 0x4C, child);
    Put32(directory, at + 0x74, start);
    Put32(directory, at + 0x78, size);
}

}  // namespace

QByteArray CompoundFileBytes(const std::vector<CompoundStream>& streams)
{
    if (streams.size() > 3)
        throw std::invalid_argument("one directory sector holds the root and three streams");
    QByteArray header(kSector, '\0');
    header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    Put16(header, 0x18, 0x3E);    // minor version
    Put16(header, 0x1A, 3);       // major version: 512-byte sectors
    Put16(header, 0x1C, 0xFFFE);  // byte order
    Put16(header, 0x1E, 9);       // sector shift
    Put16(header, 0x20, 6);       // mini sector shift
    Put32(header, 0x2C, 1);       // allocation table sectors
    Put32(header, 0x30, 1);       // the directory's first sector
    // Every stream is at least this long in the file's own sectors: no mini stream is needed.
    Put32(header, 0x38, 0);
    Put32(header, 0x3C, kEndOfChain);  // no mini table
    Put32(header, 0x44, kEndOfChain);  // no further table sectors
    Put32(header, 0x4C, 0);            // the allocation table is sector 0
    for (qsizetype i = 1; i < 109; ++i)
        Put32(header, 0x4C + 4 * i, kFree);

    QByteArray table(kSector, '\xFF');
    Put32(table, 0, kTableSector);
    Put32(table, 4, kEndOfChain);  // the directory: sector 1
    QByteArray directory(kSector, '\0');
    QByteArray data;
    quint32 next = 2;
    for (size_t i = 0; i < streams.size(); ++i) {
        const auto& [name, content] = streams[i];
        const auto sectors = static_cast<quint32>((content.size() + kSector - 1) / kSector);
        for (quint32 s = 0; s < sectors; ++s)
            Put32(table, 4 * (next + s), s + 1 < sectors ? next + s + 1 : kEndOfChain);
        const quint32 sibling = i + 1 < streams.size() ? static_cast<quint32>(i + 2) : kNoEntry;
        PutEntry(directory, static_cast<qsizetype>(i + 1), name, 2, sibling, kNoEntry, next,
                 static_cast<quint32>(content.size()));
        data += content + QByteArray(sectors * kSector - content.size(), '\0');
        next += sectors;
    }
    PutEntry(directory, 0, QStringLiteral("Root Entry"), 5, kNoEntry, streams.empty() ? kNoEntry : 1, kEndOfChain, 0);
    return header + table + directory + data;
}

QByteArray ReadFrom(const QByteArray& bytes, qint64 offset, qsizetype size)
{
    return offset >= 0 && offset <= bytes.size() ? bytes.mid(offset, size) : QByteArray();
}

}  // namespace orbelin::office
