#pragma once
// What the journal's appends, one file per system (batch_journal_posix.cpp,
// batch_journal_win.cpp), share.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace orbelin::forms::journal {

// A journal that cannot be written: a warning on standard error, and printing goes on.
void Warn(const QString& path, const QString& why);

// The lines a trim keeps of a journal of `size` bytes: the whole newer lines that start in its
// last max(limit / 2, newestLine) bytes, so the line just appended (`newestLine` bytes, the last)
// is always kept whole. Reads only that tail: `readFrom(offset)` gives the bytes from `offset`
// to the end.
QByteArray KeptLines(int64_t size, int64_t limit, int64_t newestLine,
                     const std::function<QByteArray(int64_t offset)>& readFrom);

}  // namespace orbelin::forms::journal
