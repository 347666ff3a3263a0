/*
 * Puts a settings layer of the session's own into the list that LibreOffice reads at its start,
 * and passes that list on through the process environment. The standard list is found first, then
 * the layer's files are written, and the environment changes only after both have succeeded, so a
 * false result leaves it untouched.
 */
#include "default_paper_setting.h"

#include "local_content_only.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace orbelin::office {
namespace {

// Finalized, so that LibreOfficeKit's own en-US does not replace it.
constexpr char kSetupLayer[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:component-data xmlns:oor=\"http://openoffice.org/2001/registry\" oor:name=\"Setup\" "
    "oor:package=\"org.openoffice\">\n"
    " <node oor:name=\"L10N\">\n"
    "  <prop oor:name=\"ooSetupSystemLocale\" oor:finalized=\"true\"><value></value></prop>\n"
    " </node>\n"
    "</oor:component-data>\n";

// The layers LibreOffice reads its settings from: the environment's list, else its own.
QString StandardLayers(const QString& programDirectory)
{
    const QString configured = qEnvironmentVariable("CONFIGURATION_LAYERS");
    if (!configured.isEmpty())
        return configured;
    QFile fundamental(programDirectory + QStringLiteral("/fundamentalrc"));
    if (!fundamental.open(QIODevice::ReadOnly))
        return {};
    while (!fundamental.atEnd()) {
        const QString line = QString::fromUtf8(fundamental.readLine()).trimmed();
        // Everything after the first '=' is the value, so one with a further '=' stays whole:
        // "CONFIGURATION_LAYERS=a=b" gives "a=b".
        if (line.startsWith(QLatin1String("CONFIGURATION_LAYERS=")))
            return line.section(u'=', 1);
    }
    return {};
}

}  // namespace

bool UseDefaultPaper(const QString& sessionDirectory, const QString& programDirectory,
                     const std::optional<Paper>& queuePaper)
{
    const QString layers = StandardLayers(programDirectory);
    // Ours goes just below the user's settings, above the installation's and the extensions'.
    const qsizetype user = (u' ' + layers).indexOf(QLatin1String(" user:"));
    // The blank put in front lets a list that begins with "user:" match too, and makes the index
    // that of "user:" in `layers` itself: 9 in "xcsxcu:A user:B".
    if (user < 0)
        return false;
    const QString layer = sessionDirectory + QStringLiteral("/lo-settings");
    const QString data = layer + QStringLiteral("/data/org/openoffice");
    QFile setup(data + QStringLiteral("/Setup.xcu"));
    if (!QDir().mkpath(data) || !setup.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        setup.write(kSetupLayer) < 0 || !setup.flush() || !WriteLocalContentOnly(layer + QStringLiteral("/data")))
        return false;
    // Blanks separate the layers, so one in the path has to be encoded as %20; the blank at the
    // end parts this layer from the user's.
    const QString ours = QStringLiteral("xcsxcu:") + QUrl::fromLocalFile(layer).toString(QUrl::FullyEncoded) + u' ';
    qputenv("CONFIGURATION_LAYERS", (QString(layers).insert(user, ours)).toUtf8());
    if (queuePaper && !queuePaper->name.isEmpty())
        qputenv("PAPERSIZE", queuePaper->name.toUtf8());
    return true;
}

}  // namespace orbelin::office
