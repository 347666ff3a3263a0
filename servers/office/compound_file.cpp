#include "compound_file.h"

#include <QtEndian>

#include <algorithm>

namespace orbelin::office {
namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;  // and every larger value: free, table sectors
constexpr qsizetype kHeaderSize = 512;
constexpr qsizetype kEntrySize = 128;
constexpr qsizetype kMiniSectorSize = 64;
constexpr uint8_t kStreamEntry = 2;
constexpr uint8_t kRootEntry = 5;
// Far more than the directory and mini table of any document hold; bounds what a hostile file
// makes us read.
constexpr qsizetype kTableLimit = 16 << 20;

uint32_t U32(const QByteArray& bytes, qsizetype at)
{
    return at >= 0 && at + 4 <= bytes.size() ? qFromLittleEndian<uint32_t>(bytes.constData() + at) : kEndOfChain;
}

uint16_t U16(const QByteArray& bytes, qsizetype at)
{
    return at >= 0 && at + 2 <= bytes.size() ? qFromLittleEndian<uint16_t>(bytes.constData() + at) : 0;
}

}  // namespace

bool HasCompoundFileSignature(const QByteArray& head)
{
    return head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

CompoundFile::CompoundFile(ReadAt read, qint64 size) : read_(std::move(read)), size_(size) {}

bool CompoundFile::Open()
{
    const QByteArray header = read_(0, kHeaderSize);
    if (header.size() < kHeaderSize || !HasCompoundFileSignature(header))
        return false;
    const uint16_t shift = U16(header, 0x1E);
    if (shift != 9 && shift != 12)
        return false;
    sectorSize_ = qsizetype{1} << shift;
    miniCutoff_ = U32(header, 0x38);
    // No table entry beyond the sectors the file holds can lead anywhere.
    const qsizetype fileSectors = static_cast<qsizetype>(size_ / sectorSize_) + 1;

    // The sectors of the allocation table: 109 named in the header, the rest in a chain of its own.
    std::vector<uint32_t> tableSectors;
    for (qsizetype i = 0; i < 109; ++i)
        tableSectors.push_back(U32(header, 0x4C + 4 * i));
    uint32_t more = U32(header, 0x44);
    // A file holds no more table sectors than sectors.
    for (qsizetype guard = 0;
         more < kEndOfChain && guard < fileSectors && static_cast<qsizetype>(tableSectors.size()) <= fileSectors;
         ++guard) {
        const QByteArray sector = Sector(more);
        if (sector.size() < sectorSize_)
            break;
        for (qsizetype at = 0; at + 4 < sector.size(); at += 4)
            tableSectors.push_back(U32(sector, at));
        more = U32(sector, sector.size() - 4);
    }
    for (const uint32_t sector : tableSectors) {
        if (sector >= kEndOfChain || static_cast<qsizetype>(table_.size()) >= fileSectors)
            continue;
        const QByteArray entries = Sector(sector);
        for (qsizetype at = 0; at + 4 <= entries.size(); at += 4)
            table_.push_back(U32(entries, at));
    }
    if (static_cast<qsizetype>(table_.size()) > fileSectors)
        table_.resize(static_cast<size_t>(fileSectors));

    const QByteArray directory = Chain(U32(header, 0x30), table_, kTableLimit, [&](uint32_t s) { return Sector(s); });
    const qsizetype count = directory.size() / kEntrySize;
    const auto entryAt = [&](qsizetype index) {
        const qsizetype at = index * kEntrySize;
        const qsizetype nameBytes = qMin<qsizetype>(U16(directory, at + 0x40), 64);
        QString name(nameBytes / 2 > 0 ? nameBytes / 2 - 1 : 0, Qt::Uninitialized);
        for (qsizetype i = 0; i < name.size(); ++i)
            name[i] = QChar(U16(directory, at + 2 * i));
        // Files of 512-byte sectors may leave garbage in the size's high half.
        const uint64_t size = sectorSize_ == 512 ? U32(directory, at + 0x78)
                                                 : qFromLittleEndian<uint64_t>(directory.constData() + at + 0x78);
        return Stream{name, U32(directory, at + 0x74), size};
    };
    if (count == 0 || static_cast<uint8_t>(directory[0x42]) != kRootEntry)
        return false;
    root_ = entryAt(0);

    // The root's children: a tree of siblings under its child entry. Each entry is visited once,
    // whatever loops the links make.
    std::vector<bool> visited(static_cast<size_t>(count), false);
    std::vector<uint32_t> pending{U32(directory, 0x4C)};
    while (!pending.empty()) {
        const uint32_t index = pending.back();
        pending.pop_back();
        if (index >= static_cast<uint64_t>(count) || visited[index])
            continue;
        visited[index] = true;
        const qsizetype at = qsizetype{index} * kEntrySize;
        if (static_cast<uint8_t>(directory[at + 0x42]) == kStreamEntry)
            topStreams_.push_back(entryAt(index));
        pending.push_back(U32(directory, at + 0x44));
        pending.push_back(U32(directory, at + 0x48));
    }

    const QByteArray miniTable = Chain(U32(header, 0x3C), table_, kTableLimit, [&](uint32_t s) { return Sector(s); });
    for (qsizetype at = 0; at + 4 <= miniTable.size(); at += 4)
        miniTable_.push_back(U32(miniTable, at));
    return true;
}

std::optional<CompoundFile::Stream> CompoundFile::TopStream(const QString& name) const
{
    for (const Stream& stream : topStreams_)
        if (stream.name.compare(name, Qt::CaseInsensitive) == 0)
            return stream;
    return std::nullopt;
}

QByteArray CompoundFile::Head(const Stream& stream, qsizetype limit)
{
    const qsizetype wanted = static_cast<qsizetype>(std::min<uint64_t>(stream.size, static_cast<uint64_t>(limit)));
    if (stream.size >= miniCutoff_)
        return Chain(stream.start, table_, wanted, [&](uint32_t s) { return Sector(s); });
    // Small streams live in 64-byte pieces of the root's stream: each piece is read from the
    // sector of the root's chain that holds it.
    std::vector<uint32_t> rootChain;
    for (uint32_t at = root_.start; at < table_.size() && rootChain.size() < table_.size(); at = table_[at])
        rootChain.push_back(at);
    const qsizetype perSector = sectorSize_ / kMiniSectorSize;
    return Chain(stream.start, miniTable_, wanted, [&](uint32_t s) {
        const size_t sector = s / static_cast<size_t>(perSector);
        if (sector >= rootChain.size())
            return QByteArray();
        return Sector(rootChain[sector]).mid((s % perSector) * kMiniSectorSize, kMiniSectorSize);
    });
}

QByteArray CompoundFile::Sector(uint32_t index) const
{
    const qint64 offset = (qint64{index} + 1) * sectorSize_;
    if (offset >= size_)
        return {};
    return read_(offset, sectorSize_);
}

// The bytes of the chain starting at `start`, up to `limit`. A chain cannot be longer
// than its table: one that is has a loop, and ends there.
template <typename ReadPiece>
QByteArray CompoundFile::Chain(uint32_t start, const std::vector<uint32_t>& table, qsizetype limit,
                               ReadPiece read) const
{
    QByteArray bytes;
    size_t steps = 0;
    for (uint32_t at = start; at < table.size() && steps < table.size() && bytes.size() < limit;
         at = table[at], ++steps) {
        const QByteArray piece = read(at);
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    return bytes.left(limit);
}

}  // namespace orbelin::office
