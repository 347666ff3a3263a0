#pragma once
// What the journal's appends, one file per system (batch_journal_posix.cpp,
// batch_journal_win.cpp), share.
#include <QString>

namespace orbelin::forms::journal {

// A journal that cannot be written: a warning on standard error, and printing goes on.
void Warn(const QString& path, const QString& why);

// Keeps the newer half of the lines: written beside the journal, then renamed over it, so a
// reader or a crash sees the old journal or the new one, never a part.
void DropOldestHalf(const QString& path);

}  // namespace orbelin::forms::journal
