// Profile files on the disk. A write never leaves a half-written file: the
// new text goes to a temporary file in the same folder, which is renamed
// over the old one only once it is complete and on the disk.
#include "platform/kernel/profile_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/internal/errors.h"

namespace win::kernel {
namespace {

namespace fs = std::filesystem;

class Fd {
public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd &) = delete;
  Fd &operator=(const Fd &) = delete;
  ~Fd() { Close(); }
  int get() const { return fd_; }
  bool Close() {
    if (fd_ < 0)
      return true;
    int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0;
  }

private:
  int fd_;
};

bool Fail(const std::string &what, int code) {
  return internal::Fail("profile", what + ": " + std::strerror(code), static_cast<DWORD>(code));
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The file a write replaces: path, or the regular file its links end at (the
// links stay). Nothing else is ever replaced: a rename over a FIFO or a
// device, or over a link to one, would put a file of settings in its place.
std::optional<std::string> FileToReplace(const std::string &path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT)
      return path;
    Fail(path, errno);
    return std::nullopt;
  }
  if (S_ISREG(st.st_mode))
    return path;
  if (!S_ISLNK(st.st_mode)) {
    internal::Fail("profile", path + ": not a regular file", EINVAL);
    return std::nullopt;
  }
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) {
    Fail(path + ": a link to a file that cannot be reached", errno);
    return std::nullopt;
  }
  if (::stat(resolved, &st) != 0 || !S_ISREG(st.st_mode)) {
    internal::Fail("profile", path + ": a link to " + resolved + ", which is not a regular file",
                   EINVAL);
    return std::nullopt;
  }
  return std::string(resolved);
}

mode_t NewFileMode(const std::string &path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0)
    return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

} // namespace

std::optional<std::string> ReadProfileFile(const std::string &path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno != ENOENT && errno != ENOTDIR)
      Fail(path, errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    internal::Fail("profile", path + ": not a regular file", EINVAL);
    return std::nullopt;
  }
  std::string text;
  char chunk[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      Fail(path, errno);
      return std::nullopt;
    }
    if (n == 0)
      return text;
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

bool ReplaceProfileFile(const std::string &path, std::string_view text) {
  std::optional<std::string> replaced = FileToReplace(path);
  if (!replaced)
    return false;
  const std::string &target = *replaced;
  fs::path folder = fs::path(target).parent_path();
  std::error_code error;
  if (!folder.empty() && !fs::is_directory(folder, error)) {
    fs::create_directories(folder, error);
    if (error)
      return Fail(folder.string(), error.value());
  }
  std::string temp =
      (folder / std::string(".").append(fs::path(target).filename().string()).append(".XXXXXX"))
          .string();
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0)
    return Fail(temp, errno);
  auto abandon = [&](int code) {
    ::unlink(temp.c_str());
    return Fail(target, code != 0 ? code : EIO);
  };
  if (::fchmod(fd.get(), NewFileMode(target)) != 0 || !WriteAll(fd.get(), text) ||
      ::fsync(fd.get()) != 0)
    return abandon(errno);
  if (!fd.Close() || ::rename(temp.c_str(), target.c_str()) != 0)
    return abandon(errno);
  // The rename itself reaches the disk with the folder.
  Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0)
    ::fsync(dir.get());
  return true;
}

} // namespace win::kernel
