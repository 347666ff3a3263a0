#include "platform/files/setting_places.h"

#include "model/text_codec.h"
#include "platform/files/local_temp_directory.h"
#include "platform/files/trusted_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

namespace orbelin::files {
namespace {

namespace fs = std::filesystem;

// The XDG directories are absolute; anything else in the variables is ignored, as the base
// directory rules ask.
std::string AbsoluteOrEmpty(const char* value)
{
    // Null, an empty string and a relative path such as "conf" all come back empty, so callers
    // test for one case.
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::u16string OrbelinDirectory(const fs::path& base)
{
    // Normalising gives "/etc//xdg" and "/etc/xdg/" the same result, which the duplicate check on
    // system directories needs, as it compares text.
    return model::FromUtf8((base / "orbelin").lexically_normal().string() + "/");
}

// A lasting place of the setting: read, and for the user's copy written, only while its
// directory is the user's (or, for the defaults, root's) and nobody else may write it; the
// variables may point it into a shared directory. Passed over otherwise, named once.
class SettingDirectory : public LocalTempDirectory {
public:
    SettingDirectory(std::u16string directory, Owners owners)
        : LocalTempDirectory(std::move(directory), owners),
          owners_(owners == Owners::User ? TrustedOwners::User : TrustedOwners::UserOrRoot)
    {}

    std::optional<std::string> ReadOwn(const std::u16string& name) override
    {
        return TrustedFile(name) ? LocalTempDirectory::ReadOwn(name) : std::nullopt;
    }
    std::optional<std::string> ReadOwnHead(const std::u16string& name, size_t maxBytes) override
    {
        return TrustedFile(name) ? LocalTempDirectory::ReadOwnHead(name, maxBytes) : std::nullopt;
    }
    bool BelongsToAnother(const std::u16string& name) override
    {
        return !Trusted(true) || LocalTempDirectory::BelongsToAnother(name);
    }
    void Replace(const std::u16string& name, const std::string& bytes) override
    {
        if (Trusted(true))
            LocalTempDirectory::Replace(name, bytes);
    }

private:
    // A directory that does not exist holds nothing to pass over; one to write is made first,
    // private to the user.
    bool Trusted(bool making) const
    {
        const std::string path = model::ToUtf8(Directory());
        std::string why;
        if ((making ? TrustedDirectory::Make(path, owners_, why) : TrustedDirectory::Open(path, owners_, why)))
            return true;
        if (!why.empty())
            NotePassedOver(path, why);
        return making && why.empty();  // the write that follows says why it cannot be made
    }

    // The file too: the read that follows opens it again, by its name in a directory that only
    // the user (or root) can change.
    bool TrustedFile(const std::u16string& name) const
    {
        const std::string path = model::ToUtf8(Directory());
        std::string why;
        const std::optional<TrustedDirectory> directory = TrustedDirectory::Open(path, owners_, why);
        const int fd = directory ? directory->OpenFile(model::ToUtf8(name), O_RDONLY, why) : -1;
        if (fd >= 0)
            close(fd);
        else if (!why.empty())
            NotePassedOver(directory ? path + model::ToUtf8(name) : path, why);
        return fd >= 0;
    }

    TrustedOwners owners_;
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
    // For "/a::b:/c" the pieces are "/a", "", "b" and "/c"; only the first and last are kept.
    // Without a further colon, end is dirs.size(), so the next start lies past it and the loop
    // ends.
    for (size_t start = 0; start <= dirs.size();) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = AbsoluteOrEmpty(dirs.substr(start, end - start).c_str());
        if (!dir.empty())
            locations.system.push_back(OrbelinDirectory(dir));
        start = end + 1;
    }
    if (!installedDir.empty()) {
        // An absolute installedDir replaces programDir here; a relative one is appended.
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
        places.user = std::make_unique<SettingDirectory>(locations.user, LocalTempDirectory::Owners::User);
    for (const std::u16string& dir : locations.system)
        places.system.push_back(std::make_unique<SettingDirectory>(dir, LocalTempDirectory::Owners::UserOrSystem));
    return places;
}

}  // namespace orbelin::files
