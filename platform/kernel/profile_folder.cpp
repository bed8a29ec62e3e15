// The configuration folder of the profile files.
#include "platform/kernel/profile_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/kernel/strings.h"

namespace win::kernel {
namespace {

std::string &Override() {
  static std::string folder;
  return folder;
}

} // namespace

std::string HomeFolder() {
  if (const char *home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return home;
  if (const passwd *user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
    return user->pw_dir;
  return "/";
}

void OverrideConfigFolder(const std::string &folder) {
  Override() = folder;
}

std::string ConfigFolder() {
  if (!Override().empty())
    return Override();
  // A relative XDG_CONFIG_HOME is invalid and is ignored, as the XDG base
  // directory rules ask.
  if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
    return std::string(xdg) + "/korvanel";
  return HomeFolder() + "/.config/korvanel";
}

// The file name is the program's own (from its string table), so a '\' in
// it is the program's separator. The folder is used byte for byte.
std::string ProfilePath(const char *file) {
  if (file == nullptr || *file == '\0')
    return {};
  std::string name = UnixPath(file);
  if (name.find('/') != std::string::npos)
    return name;
  return ConfigFolder() + "/" + name;
}

std::string SystemProfilePath() {
  return ConfigFolder() + "/system.ini";
}

} // namespace win::kernel
