#include "password_protection.h"

#include <QFile>
#include <QtEndian>
#include <cstdint>
#include <optional>
#include <vector>

namespace orbelin::office {
namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr qsizetype kHeaderSize = 512;
// Enough of a stream for the headers looked at; bounds what a hostile file makes us read.
constexpr qsizetype kHeadBytes = 4096;

uint32_t U32(const QByteArray& bytes, qsizetype at)
{
    return at + 4 <= bytes.size() ? qFromLittleEndian<uint32_t>(bytes.constData() + at) : kEndOfChain;
}

uint16_t U16(const QByteArray& bytes, qsizetype at)
{
    return at + 2 <= bytes.size() ? qFromLittleEndian<uint16_t>(bytes.constData() + at) : 0;
}

struct Entry {
    QString name;
    uint32_t start = kEndOfChain;
    uint64_t size = 0;
};

// The parts of a compound file (MS-CFB) that lead to the head of a stream.
class CompoundFile {
public:
    explicit CompoundFile(const QString& path) : file_(path) {}

    bool Open()
    {
        if (!file_.open(QIODevice::ReadOnly))
            return false;
        const QByteArray header = file_.read(kHeaderSize);
        if (header.size() < kHeaderSize || !header.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            return false;
        const uint16_t shift = U16(header, 0x1E);
        if (shift != 9 && shift != 12)
            return false;
        sectorSize_ = qsizetype{1} << shift;
        miniCutoff_ = U32(header, 0x38);
        maxSectors_ = file_.size() / sectorSize_ + 1;
        // The sectors of the allocation table: 109 in the header, the rest in a chain of its own.
        std::vector<uint32_t> tableSectors;
        for (qsizetype i = 0; i < 109; ++i)
            tableSectors.push_back(U32(header, 0x4C + 4 * i));
        uint32_t more = U32(header, 0x44);
        for (qsizetype guard = 0; more < kEndOfChain && guard < maxSectors_; ++guard) {
            const QByteArray sector = Sector(more);
            for (qsizetype at = 0; at + 4 < sector.size(); at += 4)
                tableSectors.push_back(U32(sector, at));
            more = U32(sector, sector.size() - 4);
        }
        for (const uint32_t sector : tableSectors) {
            if (sector >= kEndOfChain)
                continue;
            const QByteArray entries = Sector(sector);
            for (qsizetype at = 0; at + 4 <= entries.size(); at += 4)
                table_.push_back(U32(entries, at));
        }
        const QByteArray directory =
            Chain(U32(header, 0x30), table_, sectorSize_, -1, [&](uint32_t sector) { return Sector(sector); });
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            const qsizetype nameBytes = qMin<qsizetype>(U16(directory, at + 0x40), 64);
            const uint8_t type = static_cast<uint8_t>(directory[at + 0x42]);
            Entry entry{QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + at),
                                           qMax<qsizetype>(0, nameBytes / 2 - 1)),
                        U32(directory, at + 0x74), qFromLittleEndian<uint64_t>(directory.constData() + at + 0x78)};
            if (type == 5)
                root_ = entry;
            else if (type == 2)
                streams_.push_back(entry);
        }
        miniTable_ = ToTable(Chain(U32(header, 0x3C), table_, sectorSize_, -1, [&](uint32_t s) { return Sector(s); }));
        return true;
    }

    std::optional<Entry> Stream(const QString& name) const
    {
        for (const Entry& entry : streams_)
            if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
                return entry;
        return std::nullopt;
    }

    // The first bytes of the stream, at most kHeadBytes.
    QByteArray Head(const Entry& entry)
    {
        const qsizetype wanted = static_cast<qsizetype>(qMin<uint64_t>(entry.size, kHeadBytes));
        if (entry.size >= miniCutoff_)
            return Chain(entry.start, table_, sectorSize_, wanted, [&](uint32_t s) { return Sector(s); });
        // Small streams live in 64-byte pieces of the root's stream.
        const QByteArray mini =
            Chain(root_.start, table_, sectorSize_, static_cast<qsizetype>(qMin<uint64_t>(root_.size, 64 << 20)),
                  [&](uint32_t s) { return Sector(s); });
        return Chain(entry.start, miniTable_, 64, wanted, [&](uint32_t s) { return mini.mid(qsizetype{s} * 64, 64); });
    }

private:
    QByteArray Sector(uint32_t index)
    {
        if (!file_.seek((qint64{index} + 1) * sectorSize_))
            return {};
        return file_.read(sectorSize_);
    }

    static std::vector<uint32_t> ToTable(const QByteArray& bytes)
    {
        std::vector<uint32_t> table;
        for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4)
            table.push_back(U32(bytes, at));
        return table;
    }

    // The bytes of the chain starting at `start`, up to `limit` (-1: all); a loop ends it.
    template <typename Read>
    QByteArray Chain(uint32_t start, const std::vector<uint32_t>& table, qsizetype unit, qsizetype limit, Read read)
    {
        QByteArray bytes;
        for (uint32_t at = start; at < table.size() && (limit < 0 || bytes.size() < limit); at = table[at]) {
            if (bytes.size() / unit > static_cast<qsizetype>(table.size()))
                break;
            const QByteArray piece = read(at);
            if (piece.isEmpty())
                break;
            bytes += piece;
        }
        return limit < 0 ? bytes : bytes.left(limit);
    }

    QFile file_;
    qsizetype sectorSize_ = 512;
    uint64_t miniCutoff_ = 4096;
    qsizetype maxSectors_ = 0;
    std::vector<uint32_t> table_;
    std::vector<uint32_t> miniTable_;
    Entry root_;
    std::vector<Entry> streams_;
};

// Word 97 and later: the FIB's flags word at offset 10, fEncrypted its bit 8.
bool WordEncrypted(const QByteArray& head)
{
    return (U16(head, 0x0A) & 0x0100) != 0;
}

// Excel 97 and later: FILEPASS (0x2F) among the records of the workbook globals, which end at
// the first EOF (0x0A); it follows the BOF at once or after a few records.
bool WorkbookEncrypted(const QByteArray& head)
{
    for (qsizetype at = 0; at + 4 <= head.size();) {
        const uint16_t type = U16(head, at);
        if (type == 0x002F)
            return true;
        if (type == 0x000A)
            return false;
        at += 4 + U16(head, at + 2);
    }
    return false;
}

}  // namespace

bool IsPasswordProtected(const QString& path)
{
    CompoundFile file(path);
    if (!file.Open())
        return false;
    if (file.Stream(QStringLiteral("EncryptionInfo")))
        return true;
    if (const std::optional<Entry> word = file.Stream(QStringLiteral("WordDocument")))
        return WordEncrypted(file.Head(*word));
    for (const QString& name : {QStringLiteral("Workbook"), QStringLiteral("Book")})
        if (const std::optional<Entry> workbook = file.Stream(name))
            return WorkbookEncrypted(file.Head(*workbook));
    return false;
}

}  // namespace orbelin::office
