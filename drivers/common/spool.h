// A PDF being written: a file in a private temporary folder (mode 0700).
// The folder and the file go away with the object, so a job that does not
// end well leaves nothing behind; they also go when the process exits with
// the job still open (Qt ends the process when the X server goes away). The
// folder, "korvanel-spool.<pid>.XXXXXX", is locked while it is in use, from
// before anything is put in it, so that one left by a killed process can be
// told from a live one and removed.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace win::drv {

class Spool {
public:
  // nullptr after recording the failure.
  static std::unique_ptr<Spool> Create();
  Spool() = default; // use Create
  ~Spool();
  Spool(const Spool &) = delete;
  Spool &operator=(const Spool &) = delete;

  // Appends bytes to the file (gathered, and written in large pieces); false
  // once a write has failed or the spool is closed.
  bool write(std::string_view bytes);
  // Writes what is gathered now (at every page end, so that a full disk
  // is heard while the job runs); false as write.
  bool flush() { return fd_ >= 0 && writeError_ == 0 && writePending(); }
  // A write of the file failed (a full disk, a file size limit): errno, or 0.
  int writeError() const { return writeError_; }
  // Writes what is still gathered and closes the file; false when any of it
  // failed.
  bool finish();
  const std::filesystem::path &path() const { return file_; }
  // Throws the job away: no more writes, and the file and folder are removed.
  void discard();
  // Removes the file and the folder and closes what is open, so it can run
  // while the process exits.
  void removeFiles();

private:
  // Writes what write gathered; false after keeping errno in writeError_.
  bool writePending();
  static constexpr std::size_t kWriteBytes = 64 * 1024;

  std::filesystem::path folder_;
  std::filesystem::path file_;
  int folderFd_ = -1; // holds the folder's lock
  int fd_ = -1;
  int writeError_ = 0;
  std::vector<unsigned char> pending_;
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
