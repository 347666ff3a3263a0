#pragma once
// Reading the streams of an OLE compound file (the container of Word 97, Excel 97, WPS and
// encrypted Office Open XML documents). The file is hostile input: every offset, count and
// chain it names is checked against the file's size before it is followed.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace orbelin::office {

// Reads `size` bytes at `offset` of a file; fewer (or none) past its end or on an error.
using ReadAt = std::function<QByteArray(qint64 offset, qsizetype size)>;

// True when `head` begins with the compound file's signature.
bool HasCompoundFileSignature(const QByteArray& head);

class CompoundFile {
public:
    struct Stream {
        QString name;
        uint32_t start = 0;
        uint64_t size = 0;
    };

    // `size`: the file's size in bytes.
    CompoundFile(ReadAt read, qint64 size);

    // Reads the header, the allocation tables and the directory; false when the file is no
    // compound file or its header or directory cannot be followed.
    bool Open();

    // The stream of that name (case ignored) at the top of the file, not inside a storage.
    std::optional<Stream> TopStream(const QString& name) const;

    // The first bytes of the stream, at most `limit`.
    QByteArray Head(const Stream& stream, qsizetype limit);

private:
    QByteArray Sector(uint32_t index) const;
    template <typename ReadPiece>
    QByteArray Chain(uint32_t start, const std::vector<uint32_t>& table, qsizetype limit, ReadPiece read) const;

    ReadAt read_;
    qint64 size_;
    qsizetype sectorSize_ = 512;
    uint64_t miniCutoff_ = 4096;
    std::vector<uint32_t> table_;
    std::vector<uint32_t> miniTable_;
    Stream root_;
    std::vector<Stream> topStreams_;
};

}  // namespace orbelin::office
