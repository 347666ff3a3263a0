#pragma once
// The journal's file: where it lives, and each line appended whole under a lock, the oldest lines
// dropped past a limit. One file per system (journal_file_posix.cpp on POSIX systems,
// journal_file_win.cpp on Windows) and the rules they share (journal_trim.cpp). What a line holds
// is the batch's business (forms/batch_journal.h).
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace orbelin::files {

// $XDG_STATE_HOME/orbelin/journal.log (~/.local/state/orbelin/journal.log without it);
// %LOCALAPPDATA%\Orbelin\journal.log on Windows.
QString DefaultJournalPath();

inline constexpr int64_t kJournalLimit = 1 << 20;

// Appends the line in one write; past `limit` bytes the oldest half of the lines is dropped.
// A journal that cannot be written only earns a warning on standard error: printing goes on.
void AppendToJournal(const QString& path, const QByteArray& line, int64_t limit = kJournalLimit);

namespace journal {

// A journal that cannot be written: a warning on standard error, and printing goes on.
void Warn(const QString& path, const QString& why);

// The lines a trim keeps of a journal of `size` bytes: the whole newer lines that start in its
// last max(limit / 2, newestLine) bytes, so the line just appended (`newestLine` bytes, the last)
// is always kept whole. Reads only that tail: `readFrom(offset)` gives the bytes from `offset`
// to the end.
QByteArray KeptLines(int64_t size, int64_t limit, int64_t newestLine,
                     const std::function<QByteArray(int64_t offset)>& readFrom);

}  // namespace journal

}  // namespace orbelin::files
