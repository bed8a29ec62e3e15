// The spool file behind a printer job.
#include "drivers/common/spool.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/internal/errors.h"

namespace win::drv {
namespace {

std::filesystem::path TempRoot() {
  const char *tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

std::string ErrnoText(int code) {
  return std::strerror(code);
}

} // namespace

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
      return false;
    }
    data += n;
    length -= static_cast<std::size_t>(n);
  }
  pending_.clear();
  return true;
}

std::unique_ptr<Spool> Spool::Create(double widthPt, double heightPt, std::string_view title) {
  auto spool = std::make_unique<Spool>();
  std::string pattern = (TempRoot() / "korvanel-spool.XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    internal::Fail("spool",
                   "cannot make a folder in " + TempRoot().string() + ": " + ErrnoText(errno));
    return nullptr;
  }
  spool->folder_ = pattern;
  spool->file_ = spool->folder_ / "job.pdf";
  spool->fd_ = ::open(spool->file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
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
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
  }
}

Spool::~Spool() {
  discard();
  if (surface_)
    cairo_surface_destroy(surface_);
}

} // namespace win::drv
