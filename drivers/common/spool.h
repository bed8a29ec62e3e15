// A PDF being written: a cairo PDF surface on a file in a private temporary
// folder (mode 0700). The folder and the file go away with the object, so a
// job that does not end well leaves nothing behind.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace win::drv {

class Spool {
public:
  // nullptr after recording the failure. title is UTF-8.
  static std::unique_ptr<Spool> Create(double widthPt, double heightPt, std::string_view title);
  Spool() = default; // use Create
  ~Spool();
  Spool(const Spool &) = delete;
  Spool &operator=(const Spool &) = delete;

  cairo_surface_t *surface() const { return surface_; }
  // A write of the file failed (a full disk, a file size limit): errno, or 0.
  int writeError() const { return writeError_; }
  // Writes what cairo still holds (the fonts) and closes the file; false
  // when any of it failed.
  bool finish();
  const std::filesystem::path &path() const { return file_; }
  // Throws the job away: no more writes, and the file and folder are removed.
  // The surface stays valid (finished) for contexts that still hold it.
  void discard();

private:
  static int WriteChunk(void *closure, const unsigned char *data, unsigned int length);
  // Writes what WriteChunk gathered; false after keeping errno in writeError_.
  bool writePending();
  static constexpr std::size_t kWriteBytes = 64 * 1024;

  std::filesystem::path folder_;
  std::filesystem::path file_;
  int fd_ = -1;
  int writeError_ = 0;
  std::vector<unsigned char> pending_;
  cairo_surface_t *surface_ = nullptr;
};

} // namespace win::drv
