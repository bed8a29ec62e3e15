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

class PdfDelivery : public PdfDriverTest {
protected:
  // Prints a job of blank pages in a child under umask mask, which stops as
  // its delivery starts (the test seam); -1 when it does not stop there.
  pid_t startStopped(const std::string &docName, int pages, mode_t mask) {
    const pid_t child = fork();
    if (child == 0) {
      umask(mask);
      setenv("KORVANEL_TEST_STOP_DELIVERY", "start", 1);
      _exit(printBlankPages(docName, pages) > 0 ? kPrinted : kNotPrinted);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status))
      return -1;
    return child;
  }
  // Lets the stopped child go on; kPrinted or kNotPrinted, or -1.
  static int finish(pid_t child) {
    kill(child, SIGCONT);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
      return -1;
    return WEXITSTATUS(status);
  }
  static constexpr int kPrinted = 3, kNotPrinted = 4;
};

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
  SetLastError(0);
  EXPECT_LT(printBlankPages("theirs", 1), 1);
  char text[2 * FILENAME_MAX] = "";
  GetFailureText(text, sizeof text);
  const std::string said = text;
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
  const pid_t child = startStopped("swapped", 1, 022);
  ASSERT_GT(child, 0) << "the delivery did not stop at its start";
  std::vector<std::string> folders = spoolEntries();
  ASSERT_EQ(folders.size(), 1u);
  const std::filesystem::path job = spool_ / folders[0] / "job.pdf";
  ASSERT_TRUE(std::filesystem::exists(job));
  std::filesystem::remove(job);
  std::filesystem::create_symlink(victim, job);
  EXPECT_EQ(finish(child), kNotPrinted) << "the link was delivered";
  struct stat st {};
  ASSERT_EQ(stat(victim.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u) << "the mode went through the link";
  EXPECT_THAT(outputFiles(), IsEmpty());
}

// Without the swap, the same stop and go delivers the PDF with the mode the
// user's umask gives.
TEST_F(PdfDelivery, AStoppedDeliveryGoesOnWhenContinued) {
  const pid_t child = startStopped("continued", 2, 027);
  ASSERT_GT(child, 0) << "the delivery did not stop at its start";
  EXPECT_EQ(finish(child), kPrinted);
  EXPECT_THAT(outputFiles(), ElementsAre("continued.pdf"));
  struct stat st {};
  ASSERT_EQ(stat((out_ / "continued.pdf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

} // namespace
} // namespace drivertest
