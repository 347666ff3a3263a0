#include "platform/files/setting_places.h"

#include "model/text_codec.h"
#include "platform/files/local_temp_directory.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace orbelin::files {
namespace {

namespace fs = std::filesystem;

// The XDG directories are absolute; anything else in the variables is ignored, as the base
// directory rules ask.
std::string AbsoluteOrEmpty(const char* value)
{
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::u16string OrbelinDirectory(const fs::path& base)
{
    return model::FromUtf8((base / "orbelin").lexically_normal().string() + "/");
}

// The missing directories of the path, each made private to the user.
void MakePrivateDirectories(const fs::path& directory)
{
    fs::path partial;
    for (const fs::path& part : directory) {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return;  // the write that follows says why
    }
}

class UserSettingDirectory : public LocalTempDirectory {
public:
    using LocalTempDirectory::LocalTempDirectory;

    void Replace(const std::u16string& name, const std::string& bytes) override
    {
        MakePrivateDirectories(fs::path(model::ToUtf8(Directory())));
        LocalTempDirectory::Replace(name, bytes);
    }
};

}  // namespace

SettingLocations SettingLocationsFromEnvironment(const std::u16string& programDir, const std::u16string& installedDir)
{
    SettingLocations locations;
    std::string configHome = AbsoluteOrEmpty(std::getenv("XDG_CONFIG_HOME"));
    if (configHome.empty()) {
        const std::string home = AbsoluteOrEmpty(std::getenv("HOME"));
        if (!home.empty())
            configHome = home + "/.config";
    }
    if (!configHome.empty())
        locations.user = OrbelinDirectory(configHome);

    const char* configDirs = std::getenv("XDG_CONFIG_DIRS");
    std::string dirs = configDirs != nullptr && configDirs[0] != '\0' ? configDirs : "/etc/xdg";
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = AbsoluteOrEmpty(dirs.substr(start, end - start).c_str());
        if (!dir.empty())
            locations.system.push_back(OrbelinDirectory(dir));
        start = end + 1;
    }
    if (!installedDir.empty()) {
        const fs::path installed = fs::path(model::ToUtf8(programDir)) / model::ToUtf8(installedDir);
        std::u16string text = model::FromUtf8(installed.lexically_normal().string());
        if (!text.ends_with(u'/'))
            text.push_back(u'/');
        if (std::find(locations.system.begin(), locations.system.end(), text) == locations.system.end())
            locations.system.push_back(text);
    }
    return locations;
}

model::SettingPlaces OpenSettingPlaces(const SettingLocations& locations)
{
    model::SettingPlaces places;
    if (!locations.user.empty())
        places.user = std::make_unique<UserSettingDirectory>(locations.user);
    for (const std::u16string& dir : locations.system)
        places.system.push_back(std::make_unique<LocalTempDirectory>(dir, LocalTempDirectory::Owners::UserOrSystem));
    return places;
}

}  // namespace orbelin::files
