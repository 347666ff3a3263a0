#include "platform/ui/message_text.h"

#include <QCoreApplication>

namespace orbelin::ui {
namespace {

struct MessageTexts {
    Q_DECLARE_TR_FUNCTIONS(Message)
};

QString BoundedLine(const QString& line)
{
    if (line.size() <= kLongestMessageLine)
        return line;
    // The head names where a path starts and the tail the file itself; both are kept.
    const qsizetype tail = (kLongestMessageLine - 1) / 2;
    const qsizetype head = kLongestMessageLine - 1 - tail;
    QString bounded = line.left(head);
    // A surrogate pair is never cut in half.
    if (bounded.back().isHighSurrogate())
        bounded.chop(1);
    QString end = line.right(tail);
    if (end.front().isLowSurrogate())
        end.remove(0, 1);
    return bounded + u'\u2026' + end;
}

QString MoreLine(qsizetype rest)
{
    // lupdate reads no cast among the arguments: the count is made first.
    const int count = static_cast<int>(rest);
    return MessageTexts::tr("… and %n more", nullptr, count);
}

qsizetype Rows(const QString& line)
{
    return 1 + (line.isEmpty() ? 0 : (line.size() - 1) / kMessageRowLength);
}

}  // namespace

QString BoundedMessageText(const QString& text)
{
    const QStringList lines = text.split(u'\n');
    QStringList bounded;
    qsizetype rows = 0;
    bool changed = false;
    for (const QString& line : lines) {
        bounded << BoundedLine(line);
        changed = changed || bounded.back().size() != line.size();
        rows += Rows(bounded.back());
    }
    if (rows <= kMessageRows)
        return changed ? bounded.join(u'\n') : text;

    // One row is left for the count of the lines that do not fit.
    QStringList shown;
    rows = 0;
    for (const QString& line : bounded) {
        rows += Rows(line);
        if (rows > kMessageRows - 1)
            break;
        shown << line;
    }
    shown << MoreLine(bounded.size() - shown.size());
    return shown.join(u'\n');
}

QString ListedNames(const QStringList& names, qsizetype shown)
{
    QStringList lines;
    for (qsizetype i = 0; i < names.size() && i < shown; ++i) {
        // A line break inside a name is shown, so that the name stays on its own line.
        QString name = names[i];
        name.replace(u'\r', u'\u21B5').replace(u'\n', u'\u21B5');
        lines << BoundedLine(name);
    }
    if (names.size() > shown)
        lines << MoreLine(names.size() - shown);
    return lines.join(u'\n');
}

}  // namespace orbelin::ui
