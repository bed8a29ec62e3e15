// The spool file behind a printer job.
#include "drivers/common/spool.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/internal/errors.h"

namespace win::drv {
namespace {

constexpr std::string_view kFolderPrefix = "korvanel-spool.";
constexpr char kFileName[] = "job.pdf";

std::filesystem::path TempRoot() {
  const char *tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

std::string ErrnoText(int code) {
  return std::strerror(code);
}

// The spools of this process that are still open. An exit that skips their
// owners' destructors (Qt calls exit() when the X server goes away) removes
// them here. Never freed: it must outlive every static destructor.
std::vector<Spool *> &LiveSpools();

void RemoveLiveSpools() {
  const std::vector<Spool *> live = LiveSpools();
  for (Spool *spool : live)
    spool->removeFiles();
}

std::vector<Spool *> &LiveSpools() {
  static auto *live = new std::vector<Spool *>;
  static const bool atExit = std::atexit(RemoveLiveSpools) == 0;
  (void)atExit;
  return *live;
}

void Forget(Spool *spool) {
  std::vector<Spool *> &live = LiveSpools();
  live.erase(std::remove(live.begin(), live.end(), spool), live.end());
}

// The pid in "korvanel-spool.<pid>.XXXXXX", or 0.
pid_t OwnerOf(std::string_view name) {
  if (!name.starts_with(kFolderPrefix))
    return 0;
  name.remove_prefix(kFolderPrefix.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (error != std::errc() || end == name.data() || end == name.data() + name.size() || *end != '.')
    return 0;
  return pid;
}

bool ProcessRuns(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// What the folder holds, without "." and "..".
std::vector<std::string> NamesIn(int folderFd) {
  std::vector<std::string> names;
  DIR *dir = ::fdopendir(::dup(folderFd));
  if (dir == nullptr)
    return names;
  while (const dirent *entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return names;
}

// Every entry but a folder is removed (a link as a link: unlinkat follows
// none). A job puts only its files there; a folder inside would be no job's,
// and keeps the spool folder too.
void RemoveFilesIn(int folderFd, const std::vector<std::string> &names) {
  for (const std::string &name : names)
    ::unlinkat(folderFd, name.c_str(), 0);
}

// A folder of ours whose lock is free belongs to no live job. The lock, not
// the pid alone, decides: a pid may be reused, or belong to another pid
// namespace that shares the temporary folder. A job takes the lock before it
// puts anything in its new folder, so an empty one may be a job's in the
// making: it is left alone.
void RemoveIfStale(int rootFd, const char *name) {
  const int fd = ::openat(rootFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return;
  struct stat st {};
  const bool ours = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
  const std::vector<std::string> names =
      ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? NamesIn(fd) : std::vector<std::string>{};
  if (!names.empty()) {
    RemoveFilesIn(fd, names);
    if (::unlinkat(rootFd, name, AT_REMOVEDIR) != 0)
      internal::Fail("spool", "cannot remove the stale spool folder " +
                                  (TempRoot() / name).string() + ": " + ErrnoText(errno));
  }
  ::close(fd);
}

} // namespace

void RemoveStaleSpools() {
  DIR *root = ::opendir(TempRoot().c_str());
  if (root == nullptr)
    return;
  std::vector<std::string> stale;
  while (const dirent *entry = ::readdir(root)) {
    const pid_t owner = OwnerOf(entry->d_name);
    if (owner > 0 && owner != ::getpid() && !ProcessRuns(owner))
      stale.emplace_back(entry->d_name);
  }
  for (const std::string &name : stale)
    RemoveIfStale(::dirfd(root), name.c_str());
  ::closedir(root);
}

void RemoveStaleSpoolsOnce() {
  static std::once_flag once;
  std::call_once(once, RemoveStaleSpools);
}

// The writer hands over an object at a time: the bytes are gathered, and
// written in large pieces.
bool Spool::write(std::string_view bytes) {
  if (fd_ < 0 || writeError_ != 0)
    return false;
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  return pending_.size() < kWriteBytes || writePending();
}

bool Spool::writePending() {
  const unsigned char *data = pending_.data();
  std::size_t length = pending_.size();
  while (length > 0) {
    const ssize_t n = ::write(fd_, data, length);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      writeError_ = errno;
      return internal::Fail("spool", "cannot write " + file_.string() + ": " + ErrnoText(errno));
    }
    data += n;
    length -= static_cast<std::size_t>(n);
  }
  pending_.clear();
  return true;
}

std::unique_ptr<Spool> Spool::Create() {
  auto spool = std::make_unique<Spool>();
  std::string pattern =
      (TempRoot() / (std::string(kFolderPrefix) + std::to_string(::getpid()) + ".XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    internal::Fail("spool",
                   "cannot make a folder in " + TempRoot().string() + ": " + ErrnoText(errno));
    return nullptr;
  }
  spool->folder_ = pattern;
  LiveSpools().push_back(spool.get());
  // Locked before anything is put in it: a sweep that takes the lock first
  // finds it empty and leaves it (it then waits here a moment).
  spool->folderFd_ = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (spool->folderFd_ < 0 || ::flock(spool->folderFd_, LOCK_EX) != 0) {
    internal::Fail("spool", "cannot lock " + pattern + ": " + ErrnoText(errno));
    return nullptr;
  }
  // The folder opened must be the one made: ours, and private. In a shared
  // temporary folder that is not sticky, another user could have put one of
  // theirs in its place.
  struct stat st {};
  const bool ours =
      ::fstat(spool->folderFd_, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
  if (!ours || (st.st_mode & 07777) != 0700) {
    internal::Fail("spool", pattern + " is not a private folder of this user's; the job does not "
                                      "spool there");
    if (!ours) {
      // Someone else's: left as it is.
      spool->folder_.clear();
      Forget(spool.get());
    }
    return nullptr;
  }
  spool->file_ = spool->folder_ / kFileName;
  spool->fd_ = ::openat(spool->folderFd_, kFileName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (spool->fd_ < 0) {
    internal::Fail("spool", "cannot create " + spool->file_.string() + ": " + ErrnoText(errno));
    return nullptr;
  }
  return spool;
}

bool Spool::finish() {
  bool ok = fd_ >= 0 && writeError_ == 0 && writePending();
  if (!ok) {
    internal::Fail("spool", writeError_
                                ? "cannot write " + file_.string() + ": " + ErrnoText(writeError_)
                                : "cannot write " + file_.string() + ": it is closed");
  }
  if (fd_ >= 0) {
    if (ok && ::fsync(fd_) != 0) {
      writeError_ = errno;
      ok = internal::Fail("spool", "cannot write " + file_.string() + ": " + ErrnoText(errno));
    }
    if (::close(fd_) != 0 && ok) {
      writeError_ = errno;
      ok = internal::Fail("spool", "cannot write " + file_.string() + ": " + ErrnoText(errno));
    }
    fd_ = -1;
  }
  return ok;
}

void Spool::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  pending_.clear();
  removeFiles();
}

void Spool::removeFiles() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!folder_.empty()) {
    if (folderFd_ >= 0)
      ::unlinkat(folderFd_, kFileName, 0);
    ::rmdir(folder_.c_str());
    folder_.clear();
    Forget(this);
  }
  // The lock goes last: until the folder is gone, it is not stale.
  if (folderFd_ >= 0) {
    ::close(folderFd_);
    folderFd_ = -1;
  }
}

Spool::~Spool() {
  discard();
}

} // namespace win::drv
