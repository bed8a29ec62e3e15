// What a job leaves in the temporary folder when its process does not end
// well: an exit with the job open removes its spool at once; the folders of
// killed processes go when a later process asks, and nothing else does.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "drivers/common/spool.h"
#include "tests/drivers/pdf_driver_fixture.h"

namespace drivertest {

// Outside the anonymous namespace, so that the store is kept.
win::drv::Device *openAtExit = nullptr;

namespace {

using ::testing::IsEmpty;

using SpoolTest = PdfDriverTest;

// The pid of a process that has ended.
pid_t EndedPid() {
  const pid_t child = fork();
  if (child == 0)
    _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

std::filesystem::path MakeFolder(const std::filesystem::path &path) {
  std::filesystem::create_directories(path);
  std::ofstream(path / "job.pdf") << "%PDF-";
  return path;
}

TEST_F(SpoolTest, AnExitWithTheJobOpenRemovesItsSpool) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    win::drv::Device *dev = driver_->open("PDF Printer", "PDF:");
    const bool started = dev && driver_->startDoc(dev, "open job", nullptr, nullptr) > 0 &&
                         driver_->endPage(dev) == 1 && !spoolEntries().empty();
    // As Qt's xcb plugin ends the process when the X server goes away. The
    // device stays reachable: the exit skips its owner, not the memory.
    openAtExit = dev;
    std::exit(started ? 3 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3) << "the job did not start";
  EXPECT_THAT(spoolEntries(), IsEmpty());
  EXPECT_THAT(outputFiles(), IsEmpty());
}

TEST_F(SpoolTest, OnlyOurFoldersOfEndedProcessesAreRemoved) {
  const std::string dead = std::to_string(EndedPid());
  const std::string alive = std::to_string(getppid());
  MakeFolder(spool_ / ("korvanel-spool." + dead + ".stale1"));
  MakeFolder(spool_ / ("korvanel-spool." + dead + ".stale2"));
  MakeFolder(spool_ / ("korvanel-spool." + alive + ".running"));
  MakeFolder(spool_ / "korvanel-spool.noowner");
  MakeFolder(spool_ / ("other-spool." + dead + ".x"));
  // Locked: a job in another pid namespace that shares the folder.
  const auto locked = MakeFolder(spool_ / ("korvanel-spool." + dead + ".locked"));
  const int lock = open(locked.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  // A link is never followed: what it points to stays.
  const auto target = MakeFolder(root_ / "elsewhere");
  std::filesystem::create_directory_symlink(target, spool_ / ("korvanel-spool." + dead + ".link"));
  // Another user's folder stays (where this test may give one away).
  const auto others = MakeFolder(spool_ / ("korvanel-spool." + dead + ".others"));
  const bool gaveAway = geteuid() == 0 && chown(others.c_str(), 65534, 65534) == 0;

  win::drv::RemoveStaleSpools();
  close(lock);

  std::vector<std::string> kept = {"korvanel-spool." + alive + ".running", "korvanel-spool.noowner",
                                   "other-spool." + dead + ".x",
                                   "korvanel-spool." + dead + ".locked",
                                   "korvanel-spool." + dead + ".link"};
  if (gaveAway)
    kept.push_back("korvanel-spool." + dead + ".others");
  std::vector<std::string> entries = spoolEntries();
  std::sort(entries.begin(), entries.end());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(entries, kept);
  EXPECT_TRUE(std::filesystem::exists(target / "job.pdf"));
  EXPECT_TRUE(std::filesystem::exists(locked / "job.pdf"));
}

// A job locks its new folder before it puts anything there, so a sweep from
// another pid namespace (where the job's pid looks ended) that finds a folder
// empty and unlocked may be looking at one in the making: it stays. What a
// stale folder holds goes, links as links, never what they point to; a
// folder inside is no job's, and keeps it.
TEST_F(SpoolTest, TheSweepLeavesAnEmptyFolderAndRemovesLinksAsLinks) {
  const std::string dead = std::to_string(EndedPid());
  const auto making = spool_ / ("korvanel-spool." + dead + ".making");
  std::filesystem::create_directory(making);
  const auto odd = MakeFolder(spool_ / ("korvanel-spool." + dead + ".odd"));
  const auto target = MakeFolder(root_ / "pointed-at");
  std::filesystem::create_symlink(target / "job.pdf", odd / "file-link");
  std::filesystem::create_directory_symlink(target, odd / "folder-link");
  ASSERT_EQ(mkfifo((odd / "fifo").c_str(), 0600), 0);
  const auto nested = MakeFolder(spool_ / ("korvanel-spool." + dead + ".nested"));
  std::filesystem::create_directory(nested / "inner");

  testing::internal::CaptureStderr();
  win::drv::RemoveStaleSpools();
  testing::internal::GetCapturedStderr();

  std::vector<std::string> entries = spoolEntries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"korvanel-spool." + dead + ".making",
                                               "korvanel-spool." + dead + ".nested"}));
  EXPECT_TRUE(std::filesystem::exists(target / "job.pdf"));
  EXPECT_TRUE(std::filesystem::exists(nested / "inner"));
}

// The folder a job spools in is private (0700): one that is not, such as
// what mkdtemp makes under a umask that takes the owner's bits, is refused
// before anything is written there, and goes again.
TEST_F(SpoolTest, AJobSpoolsOnlyInAPrivateFolder) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    umask(0177);
    win::drv::Device *dev = driver_->open("PDF Printer", "PDF:");
    const int started = dev ? driver_->startDoc(dev, "exposed", nullptr, nullptr) : -100;
    _exit(started > 0 ? 3 : spoolEntries().empty() ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: the job spooled in a folder of mode 0600; 4: a folder "
                                       "was left";
  EXPECT_THAT(outputFiles(), IsEmpty());
}

// A job's own folder is named after its process and locked while it runs,
// so a second process that cleans up leaves it alone.
TEST_F(SpoolTest, ALiveJobsFolderCarriesItsPidAndIsKept) {
  win::drv::Device *dev = driver_->open("PDF Printer", "PDF:");
  ASSERT_NE(dev, nullptr);
  ASSERT_GT(driver_->startDoc(dev, "live", nullptr, nullptr), 0);
  const std::vector<std::string> entries = spoolEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].starts_with("korvanel-spool." + std::to_string(getpid()) + "."))
      << entries[0];
  const pid_t child = fork();
  if (child == 0) {
    win::drv::RemoveStaleSpools();
    _exit(0);
  }
  waitpid(child, nullptr, 0);
  EXPECT_EQ(spoolEntries(), entries);
  driver_->abortDoc(dev);
  driver_->close(dev);
  EXPECT_THAT(spoolEntries(), IsEmpty());
}

} // namespace
} // namespace drivertest
