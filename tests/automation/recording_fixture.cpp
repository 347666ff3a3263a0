/*
 * Writes the registry lines through which the factory starts recording servers, and reads back the
 * log they share.
 */
#include "recording_fixture.h"

#include <QFile>

#include <algorithm>

namespace orbelin::automation {

void RecordingFixture::Register(const QString& identifier, const QStringList& options, const QString& label)
{
    QStringList arguments = QStringList{QStringLiteral("--log"), logPath_} + options;
    // The label comes after all options, as a bare last argument.
    if (!label.isEmpty())
        arguments << label;
    AddRegistryLine(testing::RegistryLine(identifier, QStringLiteral(RECORDING_SERVER), arguments));
}

void RecordingFixture::AddRegistryLine(const QString& line)
{
    testing::AppendRegistryLine(registryPath_, line);
}

QStringList RecordingFixture::Log() const
{
    QFile file(logPath_);
    // Before any server has started there is no log file, which reads as an empty log.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

qsizetype RecordingFixture::StartCount() const
{
    const QStringList log = Log();
    // The prefix matches both "start" and a labelled "start word".
    return std::count_if(log.begin(), log.end(), [](const QString& line) { return line.startsWith(u"start"); });
}

}  // namespace orbelin::automation
