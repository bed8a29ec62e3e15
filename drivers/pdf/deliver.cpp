// Delivery by hard link, so that a name is taken atomically or not at all,
// and only once the whole file is written. A file the job was given (-o)
// is replaced by a rename, so it holds the old PDF or the new one, whole.
#include "drivers/pdf/deliver.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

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

// The folder of a file named on its own: "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path &file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// A test seam, built only with the tests and set only by them: with
// KORVANEL_TEST_STOP_DELIVERY=<point> the process stops itself (SIGSTOP) at
// that point of each delivery, for the test to look at it, change what it
// works on, then let it go on or kill it. The points: "start", before the
// spool is opened; "copy", once part of a copy into the folder is written.
void StopForTest([[maybe_unused]] std::string_view point) {
#ifdef KORVANEL_TEST_SEAMS
  const char *wanted = std::getenv("KORVANEL_TEST_STOP_DELIVERY");
  if (wanted != nullptr && point == wanted)
    ::raise(SIGSTOP);
#endif
}

// 0, or the errno of the failed link: a hard link to an open file, which
// may have no name of its own.
int LinkOpenFile(int fd, const std::filesystem::path &target) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
    return 0;
  // Without /proc, AT_EMPTY_PATH names the file itself (where allowed).
  if (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0)
    return 0;
  return errno;
}

bool CopyBytes(int in, int out) {
  char buffer[65536];
  bool first = true;
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0)
      return true;
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno != EINTR)
        return false;
      if (w > 0)
        done += w;
    }
    if (std::exchange(first, false))
      StopForTest("copy");
  }
}

// The finished spool on its way to its name: linked from where it is, or
// (for a folder on another file system) from a copy inside the folder. The
// copy is an unnamed file, so a process killed while it copies leaves no name
// behind; only where the file system has no unnamed files is it a hidden one.
// The spool is worked on through the file it opened, never by its name again.
class SpoolToDeliver {
public:
  explicit SpoolToDeliver(std::filesystem::path spool) : spool_(std::move(spool)) {}
  ~SpoolToDeliver() {
    if (spoolFd_ >= 0)
      ::close(spoolFd_);
    if (fd_ >= 0)
      ::close(fd_);
    if (!hidden_.empty())
      ::unlink(hidden_.c_str());
  }
  SpoolToDeliver(const SpoolToDeliver &) = delete;
  SpoolToDeliver &operator=(const SpoolToDeliver &) = delete;

  // Opens the spool, a plain file and no link, and gives it mode; false
  // after recording the failure.
  bool open(mode_t mode) {
    spoolFd_ = ::open(spool_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (spoolFd_ < 0 || ::fstat(spoolFd_, &st) != 0)
      return internal::Fail("ENDDOC", "cannot open " + spool_.string() + ": " + Reason(errno));
    if (!S_ISREG(st.st_mode))
      return internal::Fail("ENDDOC", spool_.string() + " is not a plain file");
    if (::fchmod(spoolFd_, mode) != 0)
      return internal::Fail("ENDDOC",
                            "cannot give " + spool_.string() + " its mode: " + Reason(errno));
    return true;
  }
  bool copied() const { return fd_ >= 0 || !hidden_.empty(); }
  // 0, or the errno of the failed link.
  int linkTo(const std::filesystem::path &target) const {
    if (!hidden_.empty())
      return ::link(hidden_.c_str(), target.c_str()) == 0 ? 0 : errno;
    return LinkOpenFile(fd_ >= 0 ? fd_ : spoolFd_, target);
  }
  // A file system without hard links: the hidden copy takes the name.
  bool renameTo(const std::filesystem::path &target) {
    if (hidden_.empty() ||
        ::renameat2(AT_FDCWD, hidden_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0)
      return false;
    hidden_.clear();
    return true;
  }
  // False after recording the failure.
  bool copyInto(const std::filesystem::path &folder, mode_t mode) {
    int out = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    std::string hidden;
    if (out < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
      hidden = (folder / ".korvanel-XXXXXX.part").string();
      out = mkstemps(hidden.data(), 5);
    }
    if (out < 0)
      return internal::Fail("ENDDOC", "cannot write in " + folder.string() + ": " + Reason(errno));
    ::fchmod(out, mode);
    bool ok = ::lseek(spoolFd_, 0, SEEK_SET) == 0 && CopyBytes(spoolFd_, out);
    int error = errno;
    if (ok && ::fsync(out) != 0) {
      ok = false;
      error = errno;
    }
    if (!ok || !hidden.empty()) {
      ok = ::close(out) == 0 && ok;
      out = -1;
    }
    if (!ok) {
      if (!hidden.empty())
        ::unlink(hidden.c_str());
      return internal::Fail("ENDDOC", "cannot write in " + folder.string() + ": " + Reason(error));
    }
    fd_ = out;
    hidden_ = hidden;
    return true;
  }

  // The copy in target's folder takes its name, replacing what was there;
  // false after recording the failure.
  bool replace(const std::filesystem::path &target) {
    if (!hidden_.empty()) {
      if (::rename(hidden_.c_str(), target.c_str()) != 0)
        return internal::Fail("ENDDOC", "cannot write " + target.string() + ": " + Reason(errno));
      hidden_.clear();
      return true;
    }
    // The unnamed copy gets a passing name of its own first.
    const std::filesystem::path folder = FolderOf(target);
    for (int attempt = 1; attempt <= kMaxNumber; ++attempt) {
      const std::filesystem::path passing = folder / (".korvanel-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(attempt) + ".part");
      const int error = linkTo(passing);
      if (error == EEXIST)
        continue;
      if (error != 0)
        return internal::Fail("ENDDOC",
                              "cannot write in " + folder.string() + ": " + Reason(error));
      if (::rename(passing.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(passing.c_str());
        return internal::Fail("ENDDOC",
                              "cannot write " + target.string() + ": " + Reason(renameError));
      }
      return true;
    }
    return internal::Fail("ENDDOC", "no passing name free in " + folder.string());
  }

private:
  std::filesystem::path spool_;
  int spoolFd_ = -1;
  int fd_ = -1;                  // the unnamed copy
  std::filesystem::path hidden_; // the hidden copy
};

bool IsFolder(const std::filesystem::path &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteToStandardOutput(const std::filesystem::path &spool) {
  const int in = ::open(spool.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0)
    return internal::Fail("ENDDOC", "cannot read the spool: " + Reason(errno));
  const bool copied = CopyBytes(in, STDOUT_FILENO);
  const int error = errno;
  ::close(in);
  if (!copied)
    return internal::Fail("ENDDOC", "cannot write to standard output: " + Reason(error));
  return true;
}

} // namespace

bool CanDeliverTo(const std::string &output) {
  if (output == kStandardOutput) {
    if (::fcntl(STDOUT_FILENO, F_GETFL) < 0)
      return internal::Fail("PDF printer", "standard output is closed");
    return true;
  }
  const std::filesystem::path target(output);
  const std::filesystem::path folder = FolderOf(target);
  if (!IsFolder(folder))
    return internal::Fail("PDF printer",
                          "cannot write " + output + ": there is no folder " + folder.string());
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return internal::Fail("PDF printer",
                          "cannot write in " + folder.string() + ": " + Reason(errno));
  if (IsFolder(target))
    return internal::Fail("PDF printer", "cannot write " + output + ": it is a folder");
  return true;
}

std::optional<std::string> DeliverPdfTo(const std::filesystem::path &spool,
                                        const std::string &output) {
  if (output == kStandardOutput) {
    if (!WriteToStandardOutput(spool))
      return std::nullopt;
    return "standard output";
  }
  if (!CanDeliverTo(output))
    return std::nullopt;
  const std::filesystem::path target(output);
  // A file that is there keeps its permissions; a new one is the user's.
  struct stat st {};
  const mode_t mode =
      ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
  SpoolToDeliver toDeliver(spool);
  if (!toDeliver.open(mode) || !toDeliver.copyInto(FolderOf(target), mode) ||
      !toDeliver.replace(target))
    return std::nullopt;
  return output;
}

bool EnsureFolder(const std::filesystem::path &folder, std::string *why) {
  auto refuse = [why](const std::string &reason) {
    if (why != nullptr)
      *why = reason;
    return internal::Fail("PDF printer", reason);
  };
  // Making part of a folder whose name is too long would leave a cut one.
  if (!FolderFits(folder))
    return refuse("the output folder's name is too long (" +
                  std::to_string(folder.native().size()) + " bytes)");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec))
    return refuse("cannot create the output folder " + folder.string() + ": " +
                  (ec ? ec.message() : "not a folder"));
  // Another user could replace or read what lands in a folder of theirs; a
  // shared one is fine when sticky, as the temporary folder is.
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0 && st.st_uid != ::geteuid() && (st.st_mode & S_ISVTX) == 0)
    return refuse("the output folder " + folder.string() +
                  " belongs to another user; choose a folder of your own");
  return true;
}

std::optional<std::filesystem::path> DeliverPdf(const std::filesystem::path &spool,
                                                const std::filesystem::path &folder,
                                                std::string_view title) {
  if (!EnsureFolder(folder))
    return std::nullopt;
  // The spool is private (0600); the finished file is the user's.
  const mode_t mode = 0666 & ~CurrentUmask();
  StopForTest("start");
  SpoolToDeliver toDeliver(spool);
  if (!toDeliver.open(mode))
    return std::nullopt;
  const std::string stem = SafeFileStem(title);
  int error = 0;
  for (int number = 1; number <= kMaxNumber; ++number) {
    const std::filesystem::path target = folder / NumberedPdfName(stem, number);
    error = toDeliver.linkTo(target);
    if (error == 0)
      return target;
    if (error == EXDEV && !toDeliver.copied()) {
      if (!toDeliver.copyInto(folder, mode))
        return std::nullopt;
      --number; // the same name again, from inside the folder
    } else if (error != EEXIST && toDeliver.renameTo(target)) {
      return target;
    } else if (error != EEXIST) {
      internal::Fail("ENDDOC", "cannot write " + target.string() + ": " + Reason(error));
      return std::nullopt;
    }
  }
  internal::Fail("ENDDOC", "no free name for " + stem + " in " + folder.string());
  return std::nullopt;
}

} // namespace win::drv::pdf
