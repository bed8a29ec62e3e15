// The spool file behind a printer job.
#include "drivers/common/spool.h"

#include <cairo-pdf.h>
#include <cairo.h>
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

// Only plain files are removed: a spool folder holds nothing else.
void RemoveFilesIn(int folderFd) {
  DIR *dir = ::fdopendir(::dup(folderFd));
  if (dir == nullptr)
    return;
  std::vector<std::string> names;
  while (const dirent *entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  for (const std::string &name : names)
    ::unlinkat(folderFd, name.c_str(), 0);
}

// A folder of ours whose lock is free belongs to no live job. The lock, not
// the pid alone, decides: a pid may be reused, or belong to another pid
// namespace that shares the temporary folder.
void RemoveIfStale(int rootFd, const char *name) {
  const int fd = ::openat(rootFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return;
  struct stat st {};
  const bool ours = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
  if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    RemoveFilesIn(fd);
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

// cairo hands over a few dozen bytes at a time: they are gathered, and
// written in large pieces.
int Spool::WriteChunk(void *closure, const unsigned char *data, unsigned int length) {
  auto *self = static_cast<Spool *>(closure);
  if (self->fd_ < 0 || self->writeError_ != 0)
    return CAIRO_STATUS_WRITE_ERROR;
  self->pending_.insert(self->pending_.end(), data, data + length);
  if (self->pending_.size() >= kWriteBytes && !self->writePending())
    return CAIRO_STATUS_WRITE_ERROR;
  return CAIRO_STATUS_SUCCESS;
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

std::unique_ptr<Spool> Spool::Create(double widthPt, double heightPt, std::string_view title) {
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
  spool->folderFd_ = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (spool->folderFd_ < 0 || ::flock(spool->folderFd_, LOCK_EX | LOCK_NB) != 0) {
    internal::Fail("spool", "cannot lock " + pattern + ": " + ErrnoText(errno));
    return nullptr;
  }
  spool->file_ = spool->folder_ / kFileName;
  spool->fd_ = ::openat(spool->folderFd_, kFileName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (spool->fd_ < 0) {
    internal::Fail("spool", "cannot create " + spool->file_.string() + ": " + ErrnoText(errno));
    return nullptr;
  }
  spool->surface_ = cairo_pdf_surface_create_for_stream(
      [](void *closure, const unsigned char *data, unsigned int length) {
        return static_cast<cairo_status_t>(WriteChunk(closure, data, length));
      },
      spool.get(), widthPt, heightPt);
  if (cairo_surface_status(spool->surface_) != CAIRO_STATUS_SUCCESS) {
    internal::Fail("spool", cairo_status_to_string(cairo_surface_status(spool->surface_)));
    return nullptr;
  }
  const std::string titleText(title);
  cairo_pdf_surface_set_metadata(spool->surface_, CAIRO_PDF_METADATA_TITLE, titleText.c_str());
  cairo_pdf_surface_set_metadata(spool->surface_, CAIRO_PDF_METADATA_CREATOR, "Korvanel");
  return spool;
}

bool Spool::finish() {
  cairo_surface_finish(surface_);
  const cairo_status_t status = cairo_surface_status(surface_);
  bool ok = status == CAIRO_STATUS_SUCCESS && writeError_ == 0 && (fd_ < 0 || writePending());
  if (!ok) {
    internal::Fail("spool", writeError_
                                ? "cannot write " + file_.string() + ": " + ErrnoText(writeError_)
                                : std::string(cairo_status_to_string(status)));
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
  if (surface_)
    cairo_surface_finish(surface_); // its writes now fail at once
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
  if (surface_)
    cairo_surface_destroy(surface_);
}

} // namespace win::drv
