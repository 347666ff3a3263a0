/*
 * Walks /proc once and sums memory and processor time over the direct children of this process
 * whose command name starts with orbelin-office. A file that cannot be read comes back empty and
 * adds zero, so a child that exits midway lowers the sums instead of stopping the measurement.
 */
#include "office_servers_usage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <unistd.h>

namespace {

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number on the line "name: number ..." (kB for the sizes).
double Field(const QByteArray& text, const QByteArray& name)
{
    // The colon keeps "Pss" from matching "Pss_Anon:"; "Pss:   2048 kB" gives 2048.
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').front().toDouble();
    return 0;
}

}  // namespace

OfficeServersUsage MeasureOfficeServers()
{
    OfficeServersUsage usage;
    const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QByteArray status = Read(QStringLiteral("/proc/%1/status").arg(entry));
        // Entries that are not processes have no status file, so their PPid reads as 0 and never
        // matches.
        if (Field(status, "PPid") != ::getpid() ||
            !Read(QStringLiteral("/proc/%1/comm").arg(entry)).startsWith("orbelin-office"))
            continue;
        ++usage.servers;
        usage.residentMiB += Field(status, "VmRSS") / 1024;
        usage.proportionalMiB += Field(Read(QStringLiteral("/proc/%1/smaps_rollup").arg(entry)), "Pss") / 1024;
        // utime and stime: the 14th and 15th fields, counted after the name, which may hold anything.
        const QByteArray stat = Read(QStringLiteral("/proc/%1/stat").arg(entry));
        // Skipping ") " makes fields[0] the 3rd field, so the 14th is fields[11].
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            usage.cpuSeconds += (fields[11].toDouble() + fields[12].toDouble()) / ticks;
    }
    return usage;
}
