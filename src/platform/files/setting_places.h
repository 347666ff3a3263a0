#pragma once
// Where the office-suite setting lasts on Linux, by the XDG base directories: the user's copy in
// $XDG_CONFIG_HOME/orbelin/ (default ~/.config/orbelin/), then the defaults in each directory of
// $XDG_CONFIG_DIRS (default /etc/xdg) under orbelin/, then in the installation's own directory
// (the same places as the server registry).
#include "model/setting_file.h"

#include <string>
#include <vector>

namespace orbelin::files {

struct SettingLocations {
    // Ends in the separator; empty when there is no home directory to put it in.
    std::u16string user;
    // Each ends in the separator; in the order they are read.
    std::vector<std::u16string> system;
};

// From the environment. `installedDir` is the installation's directory relative to
// `programDir` (or absolute); empty for none.
SettingLocations SettingLocationsFromEnvironment(const std::u16string& programDir, const std::u16string& installedDir);

// The user's copy reads only the user's files and is made, private to the user (0700), when
// first written; the defaults read the user's and the system's (root's) files. A place whose
// directory is another user's, or that others may write, is passed over (named once on stderr).
model::SettingPlaces OpenSettingPlaces(const SettingLocations& locations);

}  // namespace orbelin::files
