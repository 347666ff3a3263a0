/*
 * Checks how an identifier is turned into the command that starts its server. One part writes
 * small registry files and looks identifiers up in them, covering the syntax of the lines and the
 * precedence between files. Another checks which files are consulted by default, and in which
 * order, for given environment variables and program directories. The last part joins the two: a
 * registry planted by other users must lose to the system's file.
 */
#include "platform/automation/localserver/automation_registry.h"
#include "recording_fixture.h"
#include "support/other_users_plantings.h"
#include "support/scoped_variable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace orbelin::automation {
namespace {

using testing::ScopedVariable;

// firstFile and secondFile are the contents of two registry files, searched in that order. The
// expected command is made up of program, arguments and keepsSpare, the last of which a row may
// leave out when it is false.
struct LookupCase {
    const char* name;
    const char* firstFile;
    const char* secondFile;
    const char* identifier;
    // "" when not registered; "$DIR" stands for the directory of the first file
    const char* program;
    QStringList arguments;
    bool keepsSpare = false;
    friend void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }
};

class RegistryLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(RegistryLookup, FindsTheServerOfTheFirstFileThatNamesIt)
{
    const LookupCase& c = GetParam();
    QTemporaryDir first, second;
    // The third path is never created, so every case that gets that far also shows that an absent
    // file is simply skipped.
    const QStringList files{first.filePath(QStringLiteral("automation-servers.conf")),
                            second.filePath(QStringLiteral("automation-servers.conf")),
                            second.filePath(QStringLiteral("absent.conf"))};
    for (const auto& [path, text] : {std::pair{files[0], c.firstFile}, std::pair{files[1], c.secondFile}}) {
        // The file is closed at the end of each round, which writes out its text before Lookup
        // reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    const std::optional<ServerCommand> command = AutomationRegistry(files).Lookup(QString::fromUtf8(c.identifier));

    // The temporary directory has a new name on each run, so the table cannot spell it out and
    // uses "$DIR" instead.
    const QString program = QString::fromUtf8(c.program).replace(QStringLiteral("$DIR"), first.path());
    if (program.isEmpty()) {
        // The message is evaluated only when the check fails, that is when there is a command to
        // dereference.
        EXPECT_FALSE(command.has_value()) << command->program.toStdString();
        return;
    }
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, program);
    EXPECT_EQ(command->arguments, c.arguments);
    EXPECT_EQ(command->keepsSpare, c.keepsSpare);
}

// Within quotes a doubled quote stands for one quote, so """q""" is the argument "q" with its
// quotes. A relative path is resolved from its registry file's directory and cleaned: bin/../srv
// becomes $DIR/srv. A bare name is taken from that directory if such a file is there, as the
// registry file itself is, and otherwise stays as it is, like sh. An entry with an empty value
// ends the search, while a file without the entry lets it go on.
const LookupCase kLookupCases[] = {
    {"plain",
     "word.application = /usr/bin/srv --model word\n",
     "",
     "word.application",
     "/usr/bin/srv",
     {"--model", "word"}},
    {"identifierWithoutRegardToCase", "Word.Application=/bin/a\n", "", "WORD.application", "/bin/a", {}},
    {"commentsAndBlankLines", "# x = /bin/commented\n\n  \nx = /bin/a b # c d\n", "", "x", "/bin/a", {"b"}},
    {"quotesGroupAndEscape",
     "x = \"/opt/my server/srv\" \"two words\" \"#kept\" \"\"\"q\"\"\"\n",
     "",
     "x",
     "/opt/my server/srv",
     {"two words", "#kept", "\"q\""}},
    {"linesWithoutEqualsIgnored", "not an entry\nx = /bin/a\n", "", "x", "/bin/a", {}},
    {"wholeIdentifierOnly", "x.y.z = /bin/a\n", "x.y = /bin/b\n", "x.y", "/bin/b", {}},
    {"firstFileWins", "x = /bin/one\n", "x = /bin/two\n", "x", "/bin/one", {}},
    {"laterFileWhenFirstIsSilent", "y = /bin/one\n", "x = /bin/two\n", "x", "/bin/two", {}},
    {"emptyValueHidesLaterFiles", "x =\n", "x = /bin/two\n", "x", "", {}},
    {"valueOfOnlyACommentHides", "x = # gone\n", "x = /bin/two\n", "x", "", {}},
    {"relativePathFromTheFilesDirectory", "x = bin/../srv --a\n", "", "x", "$DIR/srv", {"--a"}},
    {"bareNameLeftForPath", "x = sh -c true\n", "", "x", "sh", {"-c", "true"}},
    {"bareNameBesideTheFile", "x = automation-servers.conf\n", "", "x", "$DIR/automation-servers.conf", {}},
    {"unknown", "x = /bin/a\n", "", "nobody", "", {}},
    {"spareMarkAfterTheIdentifier",
     "Word.Application  [Spare] = /bin/a --m\n",
     "",
     "word.application",
     "/bin/a",
     {"--m"},
     true},
    {"spareMarkOnAHidingLine", "x [spare] =\n", "x = /bin/two\n", "x", "", {}},
    {"spareMarkIsNoPartOfTheIdentifier", "x[spare] = /bin/a\n", "", "x[spare]", "", {}},
    {"spareMarkOnlyForItsLine", "x [spare] = /bin/a\n", "x = /bin/two\n", "x", "/bin/a", {}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, RegistryLookup, ::testing::ValuesIn(kLookupCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RegistryFiles, FollowTheXdgDirectoriesThenTheProgramDirectory)
{
    // HOME matters only in the second half, where it replaces the missing XDG_CONFIG_HOME.
    ScopedVariable home("HOME", "/home/u");
    {
        ScopedVariable configHome("XDG_CONFIG_HOME", "/cfg");
        // The empty entry between the two colons is dropped; it must not turn into a path such as
        // "/orbelin/automation-servers.conf".
        ScopedVariable configDirs("XDG_CONFIG_DIRS", "/a::/b");
        EXPECT_EQ(AutomationRegistry::DefaultFiles(QStringLiteral("/opt/orbelin/bin")),
                  (QStringList{"/cfg/orbelin/automation-servers.conf", "/a/orbelin/automation-servers.conf",
                               "/b/orbelin/automation-servers.conf", "/opt/orbelin/bin/automation-servers.conf"}));
    }
    ScopedVariable configHome("XDG_CONFIG_HOME", nullptr);
    // An empty list counts like an unset one and gives the default /etc/xdg.
    ScopedVariable configDirs("XDG_CONFIG_DIRS", "");
    EXPECT_EQ(AutomationRegistry::DefaultFiles(QStringLiteral("/p")),
              (QStringList{"/home/u/.config/orbelin/automation-servers.conf",
                           "/etc/xdg/orbelin/automation-servers.conf", "/p/automation-servers.conf"}));

    // Installed under /usr the installation's file is the XDG one; under /opt/orbelin it is its own.
    EXPECT_EQ(AutomationRegistry::DefaultFiles(QStringLiteral("/usr/bin"), QStringLiteral("../../etc/xdg/orbelin")),
              (QStringList{"/home/u/.config/orbelin/automation-servers.conf",
                           "/etc/xdg/orbelin/automation-servers.conf", "/usr/bin/automation-servers.conf"}));
    // The second argument is relative to the program's directory: /opt/orbelin/bin with
    // ../etc/xdg/orbelin gives /opt/orbelin/etc/xdg/orbelin, placed between the system's files and
    // the program's own. For /usr/bin the same step leads to /etc/xdg/orbelin, which is already in
    // the list and is not repeated.
    EXPECT_EQ(
        AutomationRegistry::DefaultFiles(QStringLiteral("/opt/orbelin/bin"), QStringLiteral("../etc/xdg/orbelin")),
        (QStringList{"/home/u/.config/orbelin/automation-servers.conf", "/etc/xdg/orbelin/automation-servers.conf",
                     "/opt/orbelin/etc/xdg/orbelin/automation-servers.conf",
                     "/opt/orbelin/bin/automation-servers.conf"}));
}

// XDG_CONFIG_HOME pointing into a directory other users can write: whatever they plant there
// as the user's registry is passed over, so the command it names never runs as the user; the
// system's file decides.
class OtherUsersRegistry : public ::testing::TestWithParam<testing::Planting> {};

TEST_P(OtherUsersRegistry, IsPassedOverForTheSystemsFile)
{
    // Not every planting can be set up on every machine or by every account; those are skipped
    // before anything is written.
    ORBELIN_SKIP_UNLESS_PLANTABLE(GetParam());
    QTemporaryDir shared, system, program;
    // The planted line names the same identifier as the system's file but another program, so the
    // result tells which file was used.
    GetParam().plant(shared.path(), QStringLiteral("automation-servers.conf"), "word.Application = /planted/srv\n");
    QDir().mkpath(system.filePath(QStringLiteral("orbelin")));
    QFile systemFile(system.filePath(QStringLiteral("orbelin/automation-servers.conf")));
    ASSERT_TRUE(systemFile.open(QIODevice::WriteOnly));
    systemFile.write("word.Application = /system/srv\n");
    // Lookup opens the file by its path, so the text has to be written out first.
    systemFile.close();
    ScopedVariable configHome("XDG_CONFIG_HOME", QFile::encodeName(shared.path()).constData());
    ScopedVariable configDirs("XDG_CONFIG_DIRS", QFile::encodeName(system.path()).constData());

    // The program directory is empty, so the command can come only from the planted file or the
    // system's.
    const std::optional<ServerCommand> command =
        AutomationRegistry(AutomationRegistry::DefaultFiles(program.path())).Lookup(QStringLiteral("word.Application"));

    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, QStringLiteral("/system/srv"));
}

INSTANTIATE_TEST_SUITE_P(Plantings, OtherUsersRegistry, ::testing::ValuesIn(testing::kPlantings),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace orbelin::automation
