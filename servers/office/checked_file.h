#pragma once
// Writes whose every step is checked to the end, close included: a full disk is a failure of
// the member that writes, never a shortened file that is printed anyway.
#include <QString>

namespace orbelin::office {

// Copies the open file `source`, from its start, to the new file `target` (mode 0600) and
// flushes it to the disk. On failure `target` is removed and the errno value is returned; 0 on
// success.
int CopyFileChecked(int source, const QString& target);

// True when the file is a whole PDF: it ends with the "%%EOF" trailer (blank lines after it
// allowed), which a writer that stopped on a full disk never reaches.
bool IsWholePdf(const QString& path);

}  // namespace orbelin::office
