#include "forms/batch_journal.h"

#include "forms/journal_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace orbelin::forms {

namespace {

QString Field(QString text)
{
    for (QChar& c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return text;
}

}  // namespace

namespace journal {

void Warn(const QString& path, const QString& why)
{
    std::fprintf(stderr, "orbelin-print: the journal %s cannot be written: %s\n", qPrintable(path), qPrintable(why));
}

// Keeps the newer half of the lines: written beside the journal, then renamed over it, so a
// reader or a crash sees the old journal or the new one, never a part.
void DropOldestHalf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Warn(path, file.errorString());
    const QByteArray all = file.readAll();
    file.close();
    const qsizetype cut = all.indexOf('\n', all.size() / 2);
    QSaveFile kept(path);
    if (!kept.open(QIODevice::WriteOnly))
        return Warn(path, kept.errorString());
    if (cut >= 0)
        kept.write(all.constData() + cut + 1, all.size() - cut - 1);
    if (!kept.commit())
        Warn(path, kept.errorString());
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
