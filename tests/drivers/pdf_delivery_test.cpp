// Delivery into the PDF printer's folder where others can reach: a folder of
// another user's, and a spool changed under the job while it is delivered.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tests/drivers/pdf_driver_fixture.h"

namespace drivertest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using PdfDelivery = PdfDriverTest;

// What another user's folder looks like here: made and given away where this
// test may do so (as root), else the root folder, which is root's.
std::filesystem::path OthersFolder(const std::filesystem::path &made, bool sticky) {
  if (geteuid() != 0)
    return sticky ? "/tmp" : "/";
  std::filesystem::create_directories(made);
  chmod(made.c_str(), sticky ? 01777 : 0777);
  EXPECT_EQ(chown(made.c_str(), 65534, 65534), 0);
  return made;
}

TEST_F(PdfDelivery, AnotherUsersFolderIsRefusedUnlessItIsSticky) {
  const std::filesystem::path others = OthersFolder(root_ / "theirs", false);
  setKey("folder", others.string());
  testing::internal::CaptureStderr();
  EXPECT_LT(printBlankPages("theirs", 1), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr("the output folder " + others.string() +
                              " belongs to another user; choose a folder of your own"));
  EXPECT_FALSE(std::filesystem::exists(others / "theirs.pdf"));
  EXPECT_THAT(spoolEntries(), IsEmpty());

  if (geteuid() != 0)
    return; // printing into /tmp itself is no test's business
  const std::filesystem::path shared = OthersFolder(root_ / "shared", true);
  setKey("folder", shared.string());
  EXPECT_GT(printBlankPages("shared", 1), 0);
  EXPECT_TRUE(std::filesystem::exists(shared / "shared.pdf"));
}

// The job is stopped as its delivery starts (the test seam), and its spool
// is swapped for a link to a file of the user's. The delivery works on the
// file it opens, never by name: it refuses the link, changes nothing of the
// file's, and leaves no PDF.
TEST_F(PdfDelivery, ASpoolSwappedForALinkIsNotDelivered) {
  const std::filesystem::path victim = root_ / "private.txt";
  std::ofstream(victim) << "private";
  ASSERT_EQ(chmod(victim.c_str(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    umask(022);
    setenv("KORVANEL_TEST_STOP_DELIVERY", "start", 1);
    _exit(printBlankPages("swapped", 1) > 0 ? 3 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << "the delivery did not stop at its start";
  std::vector<std::string> folders = spoolEntries();
  ASSERT_EQ(folders.size(), 1u);
  const std::filesystem::path job = spool_ / folders[0] / "job.pdf";
  ASSERT_TRUE(std::filesystem::exists(job));
  std::filesystem::remove(job);
  std::filesystem::create_symlink(victim, job);
  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the link was delivered";
  struct stat st {};
  ASSERT_EQ(stat(victim.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u) << "the mode went through the link";
  EXPECT_THAT(outputFiles(), IsEmpty());
}

// Without the swap, the same stop and go delivers the PDF with the mode the
// user's umask gives.
TEST_F(PdfDelivery, AStoppedDeliveryGoesOnWhenContinued) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    umask(027);
    setenv("KORVANEL_TEST_STOP_DELIVERY", "start", 1);
    _exit(printBlankPages("continued", 2) > 0 ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_THAT(outputFiles(), ElementsAre("continued.pdf"));
  struct stat st {};
  ASSERT_EQ(stat((out_ / "continued.pdf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

} // namespace
} // namespace drivertest
