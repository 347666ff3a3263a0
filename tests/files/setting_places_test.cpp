/*
 * Checks which directories are searched for the setting, given three environment variables, the
 * program's directory and the installation's configured path. A table lists the cases; each pass
 * sets the variables through guard objects, asks for the locations and compares the user's place
 * and the ordered system places.
 */
#include "platform/files/setting_places.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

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

}  // namespace
}  // namespace orbelin::files
