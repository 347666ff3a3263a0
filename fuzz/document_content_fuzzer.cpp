// A file that the office server judges before LibreOffice loads it: its head, its compound
// file's tables and directory, the streams they lead to. Whatever the bytes, the judgement ends
// with a verdict, and every read stays within the file.
#include "compound_file.h"
#include "document_content.h"
#include "fuzz_support.h"

#include <QByteArray>
#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace orbelin::office;
    using orbelin::fuzz::Require;
    if (size == 0)
        return 0;
    // The first byte picks the name and the model; the rest is the file.
    const bool text = (data[0] & 1) != 0;
    const QString name = text ? QStringLiteral("fuzz.doc") : QStringLiteral("fuzz.xls");
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    const ReadAt read = [&](qint64 offset, qsizetype length) {
        Require(offset >= 0 && length >= 0, "reads ask for a place and a length");
        return offset >= file.size() ? QByteArray() : file.mid(offset, length);
    };

    const ContentVerdict verdict =
        CheckDocumentContent(name, text ? DocumentFamily::WordProcessing : DocumentFamily::Spreadsheet,
                             file.left(kDocumentHeadSize), file.size(), read);
    Require(verdict == ContentVerdict::Readable || verdict == ContentVerdict::NotOfFamily ||
                verdict == ContentVerdict::Damaged,
            "every file gets a verdict");

    CompoundFile compound(read, file.size());
    if (!compound.Open())
        return 0;
    for (const char* stream : {"WordDocument", "Workbook", "Book", "EncryptionInfo"})
        if (const std::optional<CompoundFile::Stream> found = compound.TopStream(QLatin1StringView(stream)))
            Require(compound.Head(*found, 4096).size() <= 4096, "a stream's head is no longer than asked");
    return 0;
}
