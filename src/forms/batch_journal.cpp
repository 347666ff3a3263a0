#include "forms/batch_journal.h"

#include <QStringList>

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

QByteArray JournalLine(const JournalEntry& entry)
{
    QStringList fields{entry.when.toString(Qt::ISODate),
                       Field(QString::fromStdU16String(entry.path)),
                       entry.kind,
                       QString::number(entry.copies),
                       !entry.reached  ? QStringLiteral("not-reached")
                       : entry.printed ? QStringLiteral("printed")
                                       : QStringLiteral("failed"),
                       Field(entry.reason)};
    // Only where the spooler took jobs: a line without is as it always was.
    if (!entry.spooled.isEmpty())
        fields.append(Field(entry.spooled));
    return (fields.join(u'\t') + u'\n').toUtf8();
}

QByteArray JournalEventLine(const QDateTime& when, const char* event, const QStringList& fields)
{
    QStringList line{when.toString(Qt::ISODate), QString(), QString::fromLatin1(event)};
    for (const QString& field : fields)
        line.append(Field(field));
    return (line.join(u'\t') + u'\n').toUtf8();
}
}  // namespace orbelin::forms
