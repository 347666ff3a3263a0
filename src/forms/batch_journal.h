#pragma once
// The journal of batches: one tab-separated line per event, appended as it happens, for a print
// station to look back on. Its file is platform/files/journal_file.h.
//
// Two shapes share the file. A job's line has its file's path second; an event of the batch as a
// whole (its start, its end, a batch that never started, a hand-over that could not be read) has
// an empty second field and its keyword third, where a job's line has its kind. A reader of job
// lines alone thus skips event lines by their empty path (or by a kind it does not know).
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

namespace orbelin::forms {

struct JournalEntry {
    QDateTime when;
    std::u16string path;
    QString kind;  // "word-processing", "spreadsheet" or "picture"
    int32_t copies = 0;
    bool printed = false;
    // False: the batch ended before it reached the job ("not-reached"; `printed` is not read).
    bool reached = true;
    QString reason;        // why it failed, or what a printed job lacks (its pictures from the network)
    QString spooled = {};  // the spooler's numbers of the jobs it took, separated by blanks
};

// The entry as one line ending in '\n': local time in ISO 8601, path, kind, copies, outcome
// ("printed", "failed" or "not-reached"), reason, and the spooler's job numbers where it took
// any, separated by tabs. Tabs and line breaks inside a field become blanks.
QByteArray JournalLine(const JournalEntry& entry);

// An event's line: local time, an empty field, the event's keyword, then its fields, separated
// by tabs and cleaned as a job's fields are.
QByteArray JournalEventLine(const QDateTime& when, const char* event, const QStringList& fields);

}  // namespace orbelin::forms
