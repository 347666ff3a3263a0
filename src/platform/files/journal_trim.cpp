// What the journal's appends on every system share: the warning, and the lines a trim keeps.
#include "platform/files/journal_file.h"

#include <algorithm>
#include <cstdio>

namespace orbelin::files {

namespace journal {

void Warn(const QString& path, const QString& why)
{
    std::fprintf(stderr, "orbelin-print: the journal %s cannot be written: %s\n", qPrintable(path), qPrintable(why));
}

QByteArray KeptLines(int64_t size, int64_t limit, int64_t newestLine,
                     const std::function<QByteArray(int64_t offset)>& readFrom)
{
    const int64_t from = size - std::max(limit / 2, newestLine);
    if (from <= 0)
        return readFrom(0);
    // From one byte before, so that a line starting right at `from` is seen to start there.
    const QByteArray tail = readFrom(from - 1);
    const qsizetype lineEnd = tail.indexOf('\n');
    return lineEnd < 0 ? QByteArray() : tail.mid(lineEnd + 1);
}

}  // namespace journal

}  // namespace orbelin::files
