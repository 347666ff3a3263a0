#include "platform/files/setting_places.h"

#include "platform/files/local_temp_directory.h"
#include "support/other_users_plantings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace orbelin::files {
namespace {

// Sets or clears an environment variable for the life of the object.
class EnvironmentOverride {
public:
    // A null value unsets the variable, which is not the same as setting it to empty. Only the
    // name's pointer is kept, so the name must outlive the object; the callers pass literals.
    EnvironmentOverride(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before the change, since getenv's pointer may not survive it.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentOverride()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingPlacesTest, FollowTheXdgBaseDirectoriesThenTheInstallation)
{
    const struct {
        const char* name;
        const char *home, *configHome, *configDirs;
        std::u16string installed;
        std::u16string user;
        std::vector<std::u16string> system;
    } cases[] = {
        {"the defaults", "/home/li", nullptr, nullptr, u"", u"/home/li/.config/orbelin/", {u"/etc/xdg/orbelin/"}},
        {"both variables, the system ones in order",
         "/home/li",
         "/cfg",
         "/a:/b/",
         u"",
         u"/cfg/orbelin/",
         {u"/a/orbelin/", u"/b/orbelin/"}},
        {"relative and empty entries are ignored",
         "/home/li",
         "rel",
         "x::/a",
         u"",
         u"/home/li/.config/orbelin/",
         {u"/a/orbelin/"}},
        {"no home: no user's copy", nullptr, nullptr, "/a", u"", u"", {u"/a/orbelin/"}},
        {"the installation's directory, relative to the program",
         "/home/li",
         nullptr,
         "/a",
         u"../etc/xdg/orbelin",
         u"/home/li/.config/orbelin/",
         {u"/a/orbelin/", u"/opt/o/etc/xdg/orbelin/"}},
        {"the installation's directory named once",
         "/home/li",
         nullptr,
         nullptr,
         u"../../etc/xdg/orbelin",
         u"/home/li/.config/orbelin/",
         {u"/etc/xdg/orbelin/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The guards end with each pass, so every case starts from the original environment.
        const EnvironmentOverride home("HOME", c.home), configHome("XDG_CONFIG_HOME", c.configHome),
            configDirs("XDG_CONFIG_DIRS", c.configDirs);
        // The relative path is resolved from here: ../../etc/xdg/orbelin under /usr/bin gives
        // /etc/xdg/orbelin, which the defaults already list and which must not appear twice.
        const std::u16string programDir = c.installed.starts_with(u"../..") ? u"/usr/bin" : u"/opt/o/bin";
        const SettingLocations locations = SettingLocationsFromEnvironment(programDir, c.installed);
        EXPECT_EQ(locations.user, c.user);
        EXPECT_EQ(locations.system, c.system);
    }
}

// XDG_CONFIG_HOME pointing into a directory other users can write: the setting they plant as
// the user's copy is passed over for the installation's default, and the user's choice is not
// written there.
class OtherUsersSetting : public ::testing::TestWithParam<testing::Planting> {};

TEST_P(OtherUsersSetting, IsPassedOverAndNotWritten)
{
    ORBELIN_SKIP_UNLESS_PLANTABLE(GetParam());
    QTemporaryDir shared, system, temp;
    const QString planted = GetParam().plant(shared.path(), QStringLiteral("OrbelinToolType.Ini"), "1\r\n");
    QFile systemFile(testing::planting::Orbelin(system.path(), 0755) + QStringLiteral("/OrbelinToolType.Ini"));
    ASSERT_TRUE(systemFile.open(QIODevice::WriteOnly));
    systemFile.write("2\r\n");
    systemFile.close();
    const EnvironmentOverride configHome("XDG_CONFIG_HOME", QFile::encodeName(shared.path()).constData()),
        configDirs("XDG_CONFIG_DIRS", QFile::encodeName(system.path()).constData());
    model::SettingPlaces places = OpenSettingPlaces(SettingLocationsFromEnvironment(u"/", u""));
    LocalTempDirectory tempDirectory(temp.path().toStdU16String() + u'/');

    EXPECT_EQ(model::ReadToolTypeSetting(tempDirectory, places, "UTF-8"), 2);
    model::KeepToolTypeSetting(tempDirectory, places, "UTF-8", 3);
    // The planted file is left as it was, or (in the user's own directory) replaced by a file
    // of the user's alone.
    QFile plantedFile(planted);
    ASSERT_TRUE(plantedFile.open(QIODevice::ReadOnly));
    if (plantedFile.readAll() != "1\r\n") {
        struct stat status {};
        ASSERT_EQ(lstat(QFile::encodeName(planted).constData(), &status), 0);
        EXPECT_EQ(status.st_uid, geteuid());
        EXPECT_EQ(status.st_mode & 07777, 0600u);
    }
}

// The user's own link in the user's own directory is the user's to make: it is read as any link
// of the user's in the temporary directory is (refused with a message).
std::vector<testing::Planting> PlantingsOfOthers()
{
    std::vector<testing::Planting> plantings;
    for (const testing::Planting& planting : testing::kPlantings)
        if (std::string(planting.name) != "linkToTheUsersOwnFile")
            plantings.push_back(planting);
    return plantings;
}

INSTANTIATE_TEST_SUITE_P(Plantings, OtherUsersSetting, ::testing::ValuesIn(PlantingsOfOthers()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace orbelin::files
