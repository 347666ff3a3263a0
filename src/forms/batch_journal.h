#pragma once
// The journal of printed and failed jobs: one tab-separated line per job a batch reached,
// appended as the job ends, for a print station to look back on.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string>

namespace orbelin::forms {

struct JournalEntry {
    QDateTime when;
    std::u16string path;
    QString kind;  // "word-processing", "spreadsheet" or "picture"
    int32_t copies = 0;
    bool printed = false;
    QString reason;  // why it failed, or what a printed job lacks (its pictures from the network)
};

// The entry as one line ending in '\n': local time in ISO 8601, path, kind, copies, outcome,
// reason, separated by tabs. Tabs and line breaks inside a field become blanks.
QByteArray JournalLine(const JournalEntry& entry);

// $XDG_STATE_HOME/orbelin/journal.log (~/.local/state/orbelin/journal.log without it);
// %LOCALAPPDATA%\Orbelin\journal.log on Windows.
QString DefaultJournalPath();

inline constexpr int64_t kJournalLimit = 1 << 20;

// Appends the line in one write; past `limit` bytes the oldest half of the lines is dropped.
// A journal that cannot be written only earns a warning on standard error: printing goes on.
void AppendToJournal(const QString& path, const QByteArray& line, int64_t limit = kJournalLimit);

}  // namespace orbelin::forms
