/*
 * Assembles a minimal DOCX archive in memory and writes it to disk in one go. EmptyParagraphs and
 * OneTextRun only describe a body, so the expanded text never exists as a whole: Deflate streams
 * it through zlib piece by piece and gathers the compressed bytes with their checksum and length.
 * Zip turns these parts into archive entries, and WriteHostileDocx adds the two fixed package
 * parts that lead a reader to the main document.
 */
#include "hostile_document.h"

#include "support/stored_zip.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orbelin::office {
namespace {

// The checksum and size describe the unpacked bytes, as a ZIP entry records them, not the deflated
// data.
struct DeflatedPart {
    QByteArray name;
    QByteArray data;  // raw deflate
    uint32_t crc = 0;
    uint64_t size = 0;
};

// Deflates the pieces one after another, `repeat` times the middle one.
DeflatedPart Deflate(const QByteArray& name, const HostileBody& body)
{
    DeflatedPart part{name, {}, static_cast<uint32_t>(::crc32(0, nullptr, 0)), 0};
    z_stream stream{};
    // Negative window bits give a bare deflate stream without zlib's header and trailer, the form
    // a ZIP entry holds.
    if (::deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // Many copies of the unit at once, so that deflate sees long repeats.
    QByteArray block;
    // A block is about 1 MiB, or one unit if that is larger. For the six bytes of "<w:p/>" it
    // holds 174762 copies, so 3000000 paragraphs become 17 blocks and a remainder of 29046 units.
    // The inner max keeps an empty unit, as Plain passes, from dividing by zero.
    const qint64 perBlock = std::max<qint64>(1, (1 << 20) / std::max<qsizetype>(1, body.unit.size()));
    block.reserve(perBlock * body.unit.size());
    for (qint64 i = 0; i < perBlock; ++i)
        block += body.unit;
    std::vector<std::pair<QByteArray, qint64>> pieces{{body.head, 1}};
    if (body.count / perBlock > 0)
        pieces.push_back({block, body.count / perBlock});
    if (body.count % perBlock > 0)
        pieces.push_back({body.unit.repeated(body.count % perBlock), 1});
    pieces.push_back({body.tail, 1});
    char out[1 << 16];
    const auto feed = [&](const QByteArray& bytes, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        stream.avail_in = static_cast<uInt>(bytes.size());
        // A full output buffer may mean that more output is pending, so deflate runs again until
        // it leaves space.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            ::deflate(&stream, flush);
            part.data.append(out, static_cast<qsizetype>(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
        part.crc = static_cast<uint32_t>(
            ::crc32(part.crc, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size())));
        part.size += static_cast<uint64_t>(bytes.size());
    };
    for (const auto& [bytes, times] : pieces)
        for (qint64 i = 0; i < times; ++i)
            feed(bytes, Z_NO_FLUSH);
    // The pieces went in without a flush, so this empty last call is what ends the stream and
    // brings out the data zlib still holds.
    feed({}, Z_FINISH);
    ::deflateEnd(&stream);
    return part;
}

DeflatedPart Plain(const QByteArray& name, const QByteArray& content)
{
    return Deflate(name, HostileBody{content, {}, 0, {}});
}

QByteArray Zip(const std::vector<DeflatedPart>& parts)
{
    std::vector<PackedZipEntry> entries;
    for (const DeflatedPart& part : parts) {
        // The entry's size field has 32 bits, and the cast below would silently cut a larger
        // value.
        if (part.size > 0xfffffffful)
            throw std::runtime_error("a part too large for a ZIP without its 64-bit extension");
        entries.push_back({part.name, 8, part.data, part.crc, static_cast<uint32_t>(part.size)});
    }
    return PackedZip(entries);
}

// The head leaves the body and document elements open for the repeated units, and the tail closes
// them.
const QByteArray kDocumentHead =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
const QByteArray kDocumentTail = R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";

}  // namespace

HostileBody EmptyParagraphs(qint64 count)
{
    return {kDocumentHead, "<w:p/>", count, kDocumentTail};
}

HostileBody OneTextRun(qint64 bytes)
{
    return {kDocumentHead + "<w:p><w:r><w:t>", "a", bytes, "</w:t></w:r></w:p>" + kDocumentTail};
}

qint64 WriteHostileDocx(const QString& path, const HostileBody& body)
{
    const QByteArray archive = Zip({
        Plain("[Content_Types].xml",
              R"(<?xml version="1.0" encoding="UTF-8"?>)"
              R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
              R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
              R"(<Default Extension="xml" ContentType="application/xml"/>)"
              R"(<Override PartName="/word/document.xml" ContentType="application/)"
              R"(vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"),
        Plain("_rels/.rels", R"(<?xml version="1.0" encoding="UTF-8"?>)"
                             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                             R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
                             R"(relationships/officeDocument" Target="word/document.xml"/></Relationships>)"),
        Deflate("word/document.xml", body),
    });
    // QFile buffers writes, so an error such as a full disk may appear only at the flush.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(archive) != archive.size() ||
        !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
    return archive.size();
}

}  // namespace orbelin::office
