// Files: regular files only, behind checked HFILE handles. Anything else (a
// directory, a FIFO, a device) is refused at open: reading it could block or
// never end. Standard input is the exception, and its reads end on a
// termination signal; a file's read goes on through one, so that it never
// ends early with part of the file.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/internal/errors.h"
#include "platform/internal/termination.h"
#include "platform/kernel/file_table.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/kernel.h"

namespace win {
namespace {

constexpr UINT kReadError = static_cast<UINT>(-1);
// Enough for any test; a long run stops logging rather than grow.
constexpr std::size_t kReadLogLimit = 1 << 16;

class UniqueFd {
public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd &&other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  UniqueFd &operator=(UniqueFd &&) = delete;
  ~UniqueFd() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

private:
  int fd_;
};

struct OpenFile {
  UniqueFd fd;
  test::FileFaults faults;
  int reads = 0;
  bool endsOnSignal = false; // standard input: a terminal or a pipe may never end
};

kernel::HandleTable<OpenFile> &Files() {
  static kernel::HandleTable<OpenFile> table;
  return table;
}

test::FileFaults &FaultsForNewFiles() {
  static test::FileFaults faults;
  return faults;
}

std::vector<UINT> &ReadLog() {
  static std::vector<UINT> log;
  return log;
}

OpenFile *Find(HFILE file, const char *op) {
  OpenFile *open = file > 0 ? Files().Find(static_cast<UINT>(file)) : nullptr;
  if (open == nullptr)
    internal::Fail(op, "not an open file", EBADF);
  return open;
}

bool FailErrno(const char *op, const std::string &what) {
  int code = errno;
  return internal::Fail(op, what + ": " + std::strerror(code), static_cast<DWORD>(code));
}

// A user's stop, not a failure: the caller says so, and nothing is reported.
bool Interrupted() {
  SetLastError(EINTR);
  return false;
}

// Waits until fd has something to read (or its end); false, with EINTR as the
// last error, when a termination signal comes first or came before.
bool WaitToRead(int fd) {
  for (;;) {
    if (internal::TerminationSignalCame())
      return Interrupted();
    pollfd wanted[2] = {{fd, POLLIN, 0}, {internal::TerminationSignalFd(), POLLIN, 0}};
    const nfds_t count = wanted[1].fd >= 0 ? 2 : 1;
    const int n = ::poll(wanted, count, -1);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return FailErrno("_lread", "poll");
    if (count == 2 && wanted[1].revents != 0)
      return Interrupted();
    if (wanted[0].revents != 0)
      return true;
  }
}

int OpenFlags(int mode) {
  switch (mode & 3) {
  case OF_WRITE:
    return O_WRONLY;
  case OF_READWRITE:
    return O_RDWR;
  default:
    return O_RDONLY;
  }
}

} // namespace

namespace kernel {
void SetFaultsForNewFiles(const test::FileFaults &faults) {
  FaultsForNewFiles() = faults;
}

std::vector<UINT> TakeReadCounts() {
  return std::exchange(ReadLog(), {});
}
} // namespace kernel

HFILE _lopen(LPCSTR path, int mode) {
  if (path == nullptr || *path == '\0') {
    internal::Fail("_lopen", "no file name", ENOENT);
    return HFILE_ERROR;
  }
  // A name from the disk or the user, used byte for byte: on Linux '\' is an
  // ordinary character of a file name.
  std::string name(path);
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  UniqueFd fd(::open(name.c_str(), OpenFlags(mode) | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    FailErrno("_lopen", name);
    return HFILE_ERROR;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    FailErrno("_lopen", name);
    return HFILE_ERROR;
  }
  if (!S_ISREG(st.st_mode)) {
    internal::Fail("_lopen", name + ": not a regular file", S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return HFILE_ERROR;
  }
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  UINT file = Files().Add(OpenFile{std::move(fd), FaultsForNewFiles()});
  if (file == 0) {
    internal::Fail("_lopen", "no free handle", EMFILE);
    return HFILE_ERROR;
  }
  return static_cast<HFILE>(file);
}

// A duplicate, so that closing the handle leaves the process's stdin alone.
HFILE OpenStandardInput() {
  UniqueFd fd(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
  if (fd.get() < 0) {
    FailErrno("OpenStandardInput", "standard input");
    return HFILE_ERROR;
  }
  UINT file = Files().Add(OpenFile{std::move(fd), FaultsForNewFiles(), 0, true});
  if (file == 0) {
    internal::Fail("OpenStandardInput", "no free handle", EMFILE);
    return HFILE_ERROR;
  }
  return static_cast<HFILE>(file);
}

UINT _lread(HFILE file, LPVOID buffer, UINT count) {
  OpenFile *open = Find(file, "_lread");
  if (open == nullptr)
    return kReadError;
  if (ReadLog().size() < kReadLogLimit)
    ReadLog().push_back(count);
  int index = open->reads++;
  if (open->faults.beforeRead)
    open->faults.beforeRead(index);
  if (open->faults.failAfterReads >= 0 && index >= open->faults.failAfterReads) {
    internal::Fail("_lread", "the device failed", EIO);
    return kReadError;
  }
  if (buffer == nullptr && count > 0) {
    internal::Fail("_lread", "no buffer", EFAULT);
    return kReadError;
  }
  UINT want = count;
  if (open->faults.shortReadBytes != 0)
    want = std::min(want, open->faults.shortReadBytes);
  auto out = static_cast<char *>(buffer);
  UINT done = 0;
  while (done < want) {
    if (open->endsOnSignal && !WaitToRead(open->fd.get()))
      return kReadError;
    ssize_t n = ::read(open->fd.get(), out + done, want - done);
    if (n < 0 && errno == EINTR)
      continue; // standard input's next wait sees the signal
    if (n < 0) {
      FailErrno("_lread", "read");
      return kReadError;
    }
    if (n == 0)
      break;
    done += static_cast<UINT>(n);
  }
  return done;
}

UINT _lwrite(HFILE file, const void *buffer, UINT count) {
  OpenFile *open = Find(file, "_lwrite");
  if (open == nullptr)
    return kReadError;
  if (buffer == nullptr && count > 0) {
    internal::Fail("_lwrite", "no buffer", EFAULT);
    return kReadError;
  }
  auto in = static_cast<const char *>(buffer);
  UINT done = 0;
  while (done < count) {
    ssize_t n = ::write(open->fd.get(), in + done, count - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      FailErrno("_lwrite", "write");
      return kReadError;
    }
    done += static_cast<UINT>(n);
  }
  return done;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  OpenFile *open = Find(file, "_llseek");
  if (open == nullptr)
    return -1;
  int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  if (origin < 0 || origin > 2) {
    internal::Fail("_llseek", "no such origin", EINVAL);
    return -1;
  }
  off_t at = ::lseek(open->fd.get(), offset, whence);
  if (at < 0) {
    FailErrno("_llseek", "lseek");
    return -1;
  }
  if (at > 0x7FFFFFFF) {
    internal::Fail("_llseek", "position beyond 2 GiB", EOVERFLOW);
    return -1;
  }
  return static_cast<LONG>(at);
}

HFILE _lclose(HFILE file) {
  OpenFile *open = Find(file, "_lclose");
  if (open == nullptr)
    return HFILE_ERROR;
  int fd = open->fd.release();
  Files().Remove(static_cast<UINT>(file));
  if (::close(fd) != 0) {
    FailErrno("_lclose", "close");
    return HFILE_ERROR;
  }
  return 0;
}

LONG _filelength(HFILE file) {
  OpenFile *open = Find(file, "_filelength");
  if (open == nullptr)
    return -1;
  struct stat st {};
  if (::fstat(open->fd.get(), &st) != 0) {
    FailErrno("_filelength", "fstat");
    return -1;
  }
  // The length is 32 bits: a file of 4 GiB or more has none.
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > 0xFFFFFFFEull) {
    internal::Fail("_filelength", "the file is 4 GiB or larger", EFBIG);
    return -1;
  }
  return static_cast<LONG>(static_cast<DWORD>(st.st_size));
}

} // namespace win
