// A PDF being written: a cairo PDF surface on a file in a private temporary
// folder (mode 0700). The folder and the file go away with the object, so a
// job that does not end well leaves nothing behind; they also go when the
// process exits with the job still open (Qt ends the process when the X
// server goes away). The folder, "korvanel-spool.<pid>.XXXXXX", is locked
// while it is in use, from before anything is put in it, so that one left by
// a killed process can be told from a live one and removed.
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
  // Removes the file and the folder and closes what is open; touches nothing
  // of cairo's, so it can run while the process exits.
  void removeFiles();

private:
  static int WriteChunk(void *closure, const unsigned char *data, unsigned int length);
  // Writes what WriteChunk gathered; false after keeping errno in writeError_.
  bool writePending();
  static constexpr std::size_t kWriteBytes = 64 * 1024;

  std::filesystem::path folder_;
  std::filesystem::path file_;
  int folderFd_ = -1; // holds the folder's lock
  int fd_ = -1;
  int writeError_ = 0;
  std::vector<unsigned char> pending_;
  cairo_surface_t *surface_ = nullptr;
};

// Removes the spool folders in the temporary folder that belong to this user
// and to no running process: what a killed job left. Symbolic links and
// others' folders are never followed or touched, and an empty folder is left:
// it may be one that a job is making.
void RemoveStaleSpools();
// The same, at most once per process: the drivers call it when they first
// open a printer.
void RemoveStaleSpoolsOnce();

} // namespace win::drv
