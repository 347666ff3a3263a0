#include "recording_fixture.h"

#include <QFile>
#include <algorithm>

namespace orbelin::automation {

QString QuoteForRegistry(QString argument)
{
    return u'"' + argument.replace(u'"', QStringLiteral("\"\"\"")) + u'"';
}

void RecordingFixture::Register(const QString& identifier, const QStringList& options, const QString& label)
{
    QStringList words{QuoteForRegistry(QStringLiteral(RECORDING_SERVER)), QStringLiteral("--log"),
                      QuoteForRegistry(logPath_)};
    for (const QString& option : options)
        words << QuoteForRegistry(option);
    if (!label.isEmpty())
        words << label;
    AddRegistryLine(identifier + QStringLiteral(" = ") + words.join(u' '));
}

void RecordingFixture::AddRegistryLine(const QString& line)
{
    QFile file(registryPath_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text));
    file.write((line + u'\n').toUtf8());
}

QStringList RecordingFixture::Log() const
{
    QFile file(logPath_);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

qsizetype RecordingFixture::StartCount() const
{
    const QStringList log = Log();
    return std::count_if(log.begin(), log.end(), [](const QString& line) { return line.startsWith(u"start"); });
}

}  // namespace orbelin::automation
