// The system directory: the folder that holds the printer drivers.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"

namespace win {
namespace {

namespace fs = std::filesystem;

// KORVANEL_DRIVERS wins (tests and the build tree set it); then drivers/
// beside the executable, as in the build tree; then the installed layout.
std::string DriversFolder() {
  if (const char *env = std::getenv("KORVANEL_DRIVERS"); env != nullptr && *env != '\0')
    return env;
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) {
    internal::Fail("GetSystemDirectory", "cannot find the program: " + error.message(), EIO);
    return {};
  }
  fs::path beside = exe.parent_path() / "drivers";
  if (fs::is_directory(beside, error))
    return beside.string();
  return (exe.parent_path() / ".." / KORVANEL_INSTALL_DRIVER_SUBDIR).lexically_normal().string();
}

} // namespace

UINT GetSystemDirectory(LPSTR out, UINT size) {
  if (out == nullptr || size == 0)
    return 0;
  std::string folder = DriversFolder();
  if (folder.empty())
    return 0;
  if (folder.size() >= size) {
    internal::Fail("GetSystemDirectory", "the buffer is too small", ERANGE);
    out[0] = '\0';
    return 0;
  }
  std::memcpy(out, folder.c_str(), folder.size() + 1);
  return static_cast<UINT>(folder.size());
}

} // namespace win
