#pragma once
// The journal of printed and failed jobs: one tab-separated line per job a batch reached,
// appended as the job ends, for a print station to look back on. Its file is
// platform/files/journal_file.h.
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

}  // namespace orbelin::forms
