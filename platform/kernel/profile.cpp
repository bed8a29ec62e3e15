// The profile functions over the private profiles and system.ini.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/internal/default_device.h"
#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_folder.h"
#include "platform/kernel/profile_io.h"
#include "platform/kernel/profile_text.h"
#include "platform/kernel/strings.h"

namespace win {
namespace {

using kernel::ProfileText;

// Reads the file again on every call and caches nothing, so a change on disk shows at the next
// read. An empty path, or a file that yields no text, becomes an empty profile, and readers then
// fall back to their defaults.
ProfileText Load(const std::string &path) {
  return ProfileText(path.empty() ? "" : kernel::ReadProfileFile(path).value_or(""));
}

// Copies text cut to size - 1 bytes, with its NUL; gives the bytes copied.
int CopyOut(std::string_view text, LPSTR out, int size) {
  // size must be at least 1, which the callers check first: with 0, size - 1 would convert to a
  // huge count. Ten bytes of text into size 4 copy 3 bytes and the NUL.
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

// Names one after the other, each with its NUL, and one more NUL at the
// end; only whole names that fit.
int CopyNames(const std::vector<std::string> &names, LPSTR out, int size) {
  std::size_t room = static_cast<std::size_t>(size);
  std::size_t used = 0;
  for (const std::string &name : names) {
    // The 2 stands for this name's NUL and the closing one. With room 8, "abc" needs 5 and leaves
    // used at 4; "de" then needs 4 + 2 + 2 = 8 and still fits, leaving used at 7.
    if (used + name.size() + 2 > room)
      break;
    std::memcpy(out + used, name.c_str(), name.size() + 1);
    used += name.size() + 1;
  }
  out[used] = '\0';
  // An empty list has no name to supply the first NUL, so a second is written for a caller that
  // scans for the double NUL.
  if (used == 0 && room >= 2)
    out[1] = '\0';
  // Counts the NUL after each name but not the closing one.
  return static_cast<int>(used);
}

// The number the value begins with: an optional sign, then digits; 0 when
// there are none. Beyond the range of int it stays at the nearest end.
int LeadingNumber(std::string_view value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-'))
    negative = value[i++] == '-';
  // Held at INT_MAX + 1 at most, so the next n * 10 cannot overflow however many digits follow,
  // while "-2147483648" still comes out exactly. A positive number loses that extra one below.
  long long n = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
    n = std::min(n * 10 + (value[i] - '0'), static_cast<long long>(INT_MAX) + 1);
  n = negative ? -n : std::min(n, static_cast<long long>(INT_MAX));
  return static_cast<int>(n);
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

int GetString(const std::string &path, LPCSTR section, LPCSTR key, LPCSTR def, LPSTR out,
              int size) {
  // Checked before anything else because both copy helpers write at least one byte.
  if (out == nullptr || size <= 0)
    return 0;
  if (section == nullptr)
    return CopyNames(Load(path).Sections(), out, size);
  if (key == nullptr)
    return CopyNames(Load(path).Keys(section), out, size);
  // The view passed on points into value or def, so value has to stay in scope until the copy is
  // done.
  std::optional<std::string> value = Load(path).Find(section, key);
  return CopyOut(value ? *value : std::string_view(def != nullptr ? def : ""), out, size);
}

UINT GetInt(const std::string &path, LPCSTR section, LPCSTR key, int def) {
  if (section == nullptr || key == nullptr)
    return static_cast<UINT>(def);
  // def stands in only for an absent entry: a value without leading digits, such as "on", gives 0.
  // A negative number is converted to UINT, and the caller casts it back to int.
  std::optional<std::string> value = Load(path).Find(section, key);
  return static_cast<UINT>(value ? LeadingNumber(*value) : def);
}

// Checks all its arguments before reading, then edits the whole text in memory and replaces the
// file, so a refused call leaves the file untouched. op is the public function's name, for the
// failure report.
BOOL WriteString(const char *op, const std::string &path, LPCSTR section, LPCSTR key,
                 LPCSTR value) {
  if (path.empty())
    return internal::Fail(op, "no file name", EINVAL);
  if (section == nullptr)
    return internal::Fail(op, "no section", EINVAL);
  // Names and values that would read back as other lines are refused.
  if (HasLineBreak(section) || std::strchr(section, ']') != nullptr)
    return internal::Fail(op, "a section name cannot hold ']' or a line break", EINVAL);
  // '[' and ';' are refused only as the first character: "a;b" passes, ";ab" does not.
  if (key != nullptr &&
      (HasLineBreak(key) || std::strchr(key, '=') != nullptr || key[0] == '[' || key[0] == ';'))
    return internal::Fail(op, "a key cannot hold '=' or a line break", EINVAL);
  if (value != nullptr && HasLineBreak(value))
    return internal::Fail(op, "a value cannot hold a line break", EINVAL);

  std::optional<std::string> old = kernel::ReadProfileFile(path);
  ProfileText text(old.value_or(""));
  // The key is tested first, so with a null key the value is ignored and the whole section goes.
  bool changed = key == nullptr     ? text.DeleteSection(section)
                 : value == nullptr ? text.DeleteKey(section, key)
                                    : text.Set(section, key, value);
  // An edit that reports no change counts as success and skips the rewrite.
  if (!changed)
    return TRUE;
  return kernel::ReplaceProfileFile(path, text.Text()) ? TRUE : FALSE;
}

} // namespace

// For windows/device the caller's def is not used: an absent entry gives the system's default
// device instead, cut to size like any other value.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR out, int size) {
  std::string path = kernel::SystemProfilePath();
  // With no printer named, the default printer of the system is the device.
  if (out != nullptr && size > 0 && section != nullptr && key != nullptr &&
      kernel::EqualNoCase(section, "windows") && kernel::EqualNoCase(key, "device") &&
      !Load(path).Find(section, key))
    return CopyOut(internal::DefaultDeviceString(), out, size);
  // An existing windows/device entry comes through here too, at the cost of reading the profile a
  // second time.
  return GetString(path, section, key, def, out, size);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int def) {
  return GetInt(kernel::SystemProfilePath(), section, key, def);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WriteString("WriteProfileString", kernel::SystemProfilePath(), section, key, value);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file) {
  return GetInt(kernel::ProfilePath(file), section, key, def);
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR out, int size,
                            LPCSTR file) {
  return GetString(kernel::ProfilePath(file), section, key, def, out, size);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  return WriteString("WritePrivateProfileString", kernel::ProfilePath(file), section, key, value);
}

} // namespace win
