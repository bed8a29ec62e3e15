// Delivery by hard link, so that a name is taken atomically or not at all.
#include "drivers/pdf/deliver.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "drivers/pdf/file_name.h"
#include "drivers/pdf/pdf_settings.h"
#include "platform/internal/errors.h"

namespace win::drv::pdf {
namespace {

constexpr int kMaxNumber = 9999;

std::string Reason(int code) {
  return std::strerror(code);
}

// The process umask, read without changing it.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("Umask:"))
      return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  return 022;
}

// A copy of the spool inside folder (for a folder on another file system),
// under a temporary name; empty after recording the failure.
std::filesystem::path CopyIntoFolder(const std::filesystem::path &spool,
                                     const std::filesystem::path &folder, mode_t mode) {
  std::string temp = (folder / ".korvanel-XXXXXX.part").string();
  const int out = mkstemps(temp.data(), 5);
  if (out < 0) {
    internal::Fail("ENDDOC", "cannot write in " + folder.string() + ": " + Reason(errno));
    return {};
  }
  ::fchmod(out, mode);
  const int in = ::open(spool.c_str(), O_RDONLY | O_CLOEXEC);
  bool ok = in >= 0;
  char buffer[65536];
  while (ok) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0)
      break;
    if (n < 0) {
      ok = errno == EINTR;
      continue;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0)
        ok = errno == EINTR;
      else
        done += w;
    }
  }
  const int error = errno;
  if (in >= 0)
    ::close(in);
  ok = ok && ::fsync(out) == 0;
  ok = ::close(out) == 0 && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    internal::Fail("ENDDOC", "cannot write in " + folder.string() + ": " + Reason(error));
    return {};
  }
  return temp;
}

} // namespace

bool EnsureFolder(const std::filesystem::path &folder) {
  // Making part of a folder whose name is too long would leave a cut one.
  if (!FolderFits(folder))
    return internal::Fail("PDF printer", "the output folder's name is too long (" +
                                             std::to_string(folder.native().size()) + " bytes)");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec))
    return internal::Fail("PDF printer", "cannot create the output folder " + folder.string() +
                                             ": " + (ec ? ec.message() : "not a folder"));
  return true;
}

std::optional<std::filesystem::path> DeliverPdf(const std::filesystem::path &spool,
                                                const std::filesystem::path &folder,
                                                std::string_view title) {
  if (!EnsureFolder(folder))
    return std::nullopt;
  // The spool is private (0600); the finished file is the user's.
  const mode_t mode = 0666 & ~CurrentUmask();
  ::chmod(spool.c_str(), mode);

  std::filesystem::path source = spool;
  std::filesystem::path copy; // removed at the end, when one was needed
  const std::string stem = SafeFileStem(title);
  std::optional<std::filesystem::path> result;
  for (int number = 1; number <= kMaxNumber && !result; ++number) {
    const std::filesystem::path target = folder / NumberedPdfName(stem, number);
    if (::link(source.c_str(), target.c_str()) == 0) {
      result = target;
    } else if (errno == EXDEV && copy.empty()) {
      copy = CopyIntoFolder(spool, folder, mode);
      if (copy.empty())
        return std::nullopt;
      source = copy;
      --number; // the same name again, from inside the folder
    } else if (errno != EEXIST && !copy.empty() &&
               ::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) ==
                   0) {
      // A file system without hard links: the copy takes the name instead.
      result = target;
      copy.clear();
    } else if (errno != EEXIST) {
      internal::Fail("ENDDOC", "cannot write " + target.string() + ": " + Reason(errno));
      break;
    }
  }
  if (!result && errno == EEXIST)
    internal::Fail("ENDDOC", "no free name for " + stem + " in " + folder.string());
  if (!copy.empty())
    ::unlink(copy.c_str());
  return result;
}

} // namespace win::drv::pdf
