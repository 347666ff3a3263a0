#include "forms/batch_journal.h"

#include "forms/journal_file.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace orbelin::forms {

namespace {

// One field of one line: nothing in it may end the line or start another, whatever a reader
// counts as a break (\v, \f, NEL, the line and paragraph separators), nor any other control.
bool BreaksOrControls(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:  // C0, DEL and C1 (NEL among them)
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString Field(QString text)
{
    for (QChar& c : text)
        if (BreaksOrControls(c))
            c = u' ';
    return text;
}

}  // namespace

namespace journal {

void Warn(const QString& path, const QString& why)
{
    std::fprintf(stderr, "orbelin-print: the journal %s cannot be written: %s\n", qPrintable(path), qPrintable(why));
}

QByteArray KeptLines(int64_t size, int64_t limit, int64_t newestLine,
                     const std::function<QByteArray(int64_t offset)>& readFrom)
{
    const int64_t from = size - std::max(limit / 2, newestLine);
    if (from <= 0)
        return readFrom(0);
    // From one byte before, so that a line starting right at `from` is seen to start there.
    const QByteArray tail = readFrom(from - 1);
    const qsizetype lineEnd = tail.indexOf('\n');
    return lineEnd < 0 ? QByteArray() : tail.mid(lineEnd + 1);
}

}  // namespace journal

QByteArray JournalLine(const JournalEntry& entry)
{
    const QStringList fields{entry.when.toString(Qt::ISODate),
                             Field(QString::fromStdU16String(entry.path)),
                             entry.kind,
                             QString::number(entry.copies),
                             entry.printed ? QStringLiteral("printed") : QStringLiteral("failed"),
                             Field(entry.reason)};
    return (fields.join(u'\t') + u'\n').toUtf8();
}
}  // namespace orbelin::forms
