// Where the profile files live: the program's configuration folder,
// $XDG_CONFIG_HOME/korvanel (by default ~/.config/korvanel). Also the home
// folder that it and the drivers' own folders are found from.
#pragma once

#include <string>

namespace win::kernel {

// $HOME; when that is unset or empty, the user's entry in the password
// database; "/" when there is none.
std::string HomeFolder();

// An empty folder returns to the environment's.
void OverrideConfigFolder(const std::string &folder);
std::string ConfigFolder();
// A bare name lies in the configuration folder; a name with a directory is
// taken as it is. The name is the program's own, so '\' in it separates as
// '/' does; the folder is used byte for byte. Empty for no name.
std::string ProfilePath(const char *file);
std::string SystemProfilePath();

} // namespace win::kernel
