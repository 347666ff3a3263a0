/*
 * Turns a fixed table of provider services and URL schemes into a configuration layer in
 * LibreOffice's registry XML and saves it below the caller's data directory. The helper builds the
 * whole text in memory, then the public function writes it out in one go. The directory and file
 * name follow the package and component name stated in the XML, so the two have to change
 * together.
 */
#include "local_content_only.h"

#include <QDir>
#include <QFile>

#include <array>
#include <utility>

namespace orbelin::office {
namespace {

// The local providers of LibreOffice's own list (share/registry/main.xcd), by URL scheme.
constexpr std::array<std::pair<const char*, const char*>, 8> kLocalProviders{{
    {"com.sun.star.ucb.FileContentProvider", "file"},
    {"com.sun.star.ucb.PackageContentProvider", "vnd.sun.star.pkg"},
    {"com.sun.star.ucb.PackageContentProvider", "vnd.sun.star.zip"},
    {"com.sun.star.ucb.HierarchyContentProvider", "vnd.sun.star.hier"},
    {"com.sun.star.ucb.ExpandContentProvider", "vnd.sun.star.expand"},
    {"com.sun.star.ucb.TransientDocumentsContentProvider", "vnd.sun.star.tdoc"},
    {"com.sun.star.ucb.ExtensionContentProvider", "vnd.sun.star.extension"},
    {"com.sun.star.ucb.ImageContentProvider", "vnd.libreoffice.image"},
}};

QByteArray ProvidersLayer()
{
    // "replace" drops the lower layers' set, the installation's remote providers with it.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<oor:component-data xmlns:oor=\"http://openoffice.org/2001/registry\" "
                     "oor:name=\"Configuration\" oor:package=\"org.openoffice.ucb\">\n"
                     " <node oor:name=\"ContentProviders\">\n"
                     "  <node oor:name=\"Local\" oor:op=\"replace\" oor:finalized=\"true\">\n"
                     "   <node oor:name=\"SecondaryKeys\">\n"
                     "    <node oor:name=\"Office\" oor:op=\"replace\">\n"
                     "     <node oor:name=\"ProviderData\">\n";
    int number = 0;
    // Nodes of one set need distinct names, and the service would not do: PackageContentProvider
    // stands in the table twice. The number is raised before use, so the names run from Provider1
    // to Provider8.
    for (const auto& [service, scheme] : kLocalProviders)
        xml += "      <node oor:name=\"Provider" + QByteArray::number(++number) +
               "\" oor:op=\"replace\">"
               "<prop oor:name=\"ServiceName\"><value>" +
               service + "</value></prop><prop oor:name=\"URLTemplate\"><value>" + scheme +
               "</value></prop><prop oor:name=\"Arguments\"><value/></prop></node>\n";
    xml += "     </node>\n    </node>\n   </node>\n  </node>\n </node>\n</oor:component-data>\n";
    return xml;
}

}  // namespace

bool WriteLocalContentOnly(const QString& layerData)
{
    const QString directory = layerData + QStringLiteral("/org/openoffice/ucb");
    QFile file(directory + QStringLiteral("/Configuration.xcu"));
    // Stops at the first step that fails. An existing directory counts as success for mkpath, and
    // flush brings out a write error, such as a full disk, while it can still be returned.
    return QDir().mkpath(directory) && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(ProvidersLayer()) >= 0 && file.flush();
}

}  // namespace orbelin::office
