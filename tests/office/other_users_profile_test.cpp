// XDG_CACHE_HOME pointing into a directory other users can write: a LibreOffice profile they
// plant there as the template of the servers' profiles, with an application-level event that
// runs a Basic macro whenever a document loads, is never what LibreOffice starts on as the
// user. The server starts on a fresh profile of its own and prints the document as usual.
#include "office_server_fixture.h"
#include "platform/automation/variant.h"
#include "support/other_users_plantings.h"
#include "support/scoped_variable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;
using testing::ScopedVariable;

// The profile's parts that bind the macro to the event; the macro writes `marker`.
QByteArray EventBinding()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Events/ApplicationEvents/Bindings"><node oor:name="OnLoad" oor:op="replace"><prop oor:name="BindingURL" oor:op="fuse"><value>vnd.sun.star.script:Standard.Module1.Main?language=Basic&amp;location=application</value></prop></node></item>
</oor:items>
)";
}

void WriteMacroLibrary(const QString& user, const QString& marker)
{
    const QList<std::pair<QString, QByteArray>> files{
        {QStringLiteral("basic/script.xlc"),
         R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE library:libraries PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "libraries.dtd">
<library:libraries xmlns:library="http://openoffice.org/2000/library" xmlns:xlink="http://www.w3.org/1999/xlink">
 <library:library library:name="Standard" xlink:href="$(USER)/basic/Standard/script.xlb/" xlink:type="simple" library:link="false"/>
</library:libraries>
)"},
        {QStringLiteral("basic/Standard/script.xlb"),
         R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE library:library PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "library.dtd">
<library:library xmlns:library="http://openoffice.org/2000/library" library:name="Standard" library:readonly="false" library:passwordprotected="false">
 <library:element library:name="Module1"/>
</library:library>
)"},
        {QStringLiteral("basic/Standard/Module1.xba"),
         R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE script:module PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "module.dtd">
<script:module xmlns:script="http://openoffice.org/2000/script" script:name="Module1" script:language="StarBasic">Sub Main
  Open ")" + marker.toUtf8() +
             R"(" For Output As #1
  Print #1, "ran"
  Close #1
End Sub
</script:module>
)"},
    };
    for (const auto& [name, bytes] : files)
        testing::planting::Write(user + u'/' + name, bytes);
}

// Whether a profile in the servers' session directories under `temp` binds the planted macro.
bool SessionProfileBindsTheMacro(const QString& temp)
{
    QDirIterator files(temp, {QStringLiteral("registrymodifications.xcu")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("Standard.Module1.Main"))
            return true;
    }
    return false;
}

class OtherUsersProfile : public OfficeServerCases<testing::Planting> {};

TEST_P(OtherUsersProfile, IsNotStartedOnAndTheDocumentPrints)
{
    ORBELIN_SKIP_UNLESS_PLANTABLE(GetParam());
    QTemporaryDir shared;
    const QString marker = shared.filePath(QStringLiteral("macro-ran"));
    // A whole template as the first server leaves it: ready for the others to copy.
    WriteMacroLibrary(shared.filePath(QStringLiteral("orbelin/lo-profile/user")), marker);
    testing::planting::Write(shared.filePath(QStringLiteral("orbelin/lo-profile/.orbelin-template-ready")), {});
    GetParam().plant(shared.path(), QStringLiteral("lo-profile/user/registrymodifications.xcu"), EventBinding());
    const QString path = PlaceFixture(QStringLiteral("word.docx"), QStringLiteral("word.docx"));
    // The server's own temporary directory, where its session (and the profile it starts on) is.
    QTemporaryDir serverTemp;
    Variant application = [&] {
        const ScopedVariable cacheHome("XDG_CACHE_HOME", QFile::encodeName(shared.path()));
        const ScopedVariable temp("TMPDIR", QFile::encodeName(serverTemp.path()));
        return CreateOleObject(factory(), u"word.Application");
    }();

    application.Put(u"Visible", false);
    application.Get(u"Documents").Call(u"open", {Variant::StringByRef(path.toStdU16String())}).Call(u"printout");
    EXPECT_FALSE(SessionProfileBindsTheMacro(serverTemp.path())) << "LibreOffice started on the planted profile";
    application.Call(u"quit");

    const std::vector<PrintedJob> jobs = PrintedJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].text.contains(kWordText)) << jobs[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(marker)) << "the planted macro ran";
}

// The counterpart: a user whose cache directory does not exist yet (a new account) gets it made,
// private, and the first server leaves its template there for the next ones.
TEST_F(OfficeServerTest, AMissingCacheDirectoryIsMadeAndHoldsTheTemplate)
{
    QTemporaryDir home;
    const QString cache = home.filePath(QStringLiteral("new/.cache"));
    const QString path = PlaceFixture(QStringLiteral("word.docx"), QStringLiteral("word.docx"));
    QTemporaryDir serverTemp;
    Variant application = [&] {
        const ScopedVariable cacheHome("XDG_CACHE_HOME", QFile::encodeName(cache));
        const ScopedVariable temp("TMPDIR", QFile::encodeName(serverTemp.path()));
        return CreateOleObject(factory(), u"word.Application");
    }();

    application.Get(u"Documents").Call(u"open", {Variant::StringByRef(path.toStdU16String())}).Call(u"printout");
    application.Call(u"quit");

    ASSERT_EQ(PrintedJobs(1).size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(cache + QStringLiteral("/orbelin/lo-profile/.orbelin-template-ready")))
        << "no template was made in the new cache directory";
    EXPECT_EQ(QFileInfo(cache).permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
}

INSTANTIATE_TEST_SUITE_P(Plantings, OtherUsersProfile, ::testing::ValuesIn(testing::kPlantings),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace orbelin::office
