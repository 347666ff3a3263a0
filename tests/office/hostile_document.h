#pragma once
// Small word-processing documents that unpack into something huge, written by the test itself:
// a body of `count` copies of `unit` between `head` and `tail`, deflated, so that a few hundred
// kilobytes hold millions of paragraphs or a text run of hundreds of megabytes.
#include <QByteArray>
#include <QString>

namespace orbelin::office {

struct HostileBody {
    QByteArray head;
    QByteArray unit;
    qint64 count = 0;
    QByteArray tail;
};

// Empty paragraphs, `count` of them.
HostileBody EmptyParagraphs(qint64 count);
// One paragraph holding one run of `bytes` letters.
HostileBody OneTextRun(qint64 bytes);

// Writes a DOCX whose main part holds the body; throws when the file cannot be written. Returns
// the size of the file.
qint64 WriteHostileDocx(const QString& path, const HostileBody& body);

}  // namespace orbelin::office
