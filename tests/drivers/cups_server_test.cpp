// The CUPS printer against a real print server: the private cupsd that
// scripts/cupsd.sh starts. Skipped when none runs.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/internal/default_device.h"
#include "tests/drivers/pdf_driver_fixture.h"
#include "tests/support/test_env.h"

namespace drivertest {
namespace {

using ::testing::HasSubstr;

// Polls cond until it holds or the deadline passes.
template <typename Cond> bool WaitFor(Cond cond, std::chrono::seconds deadline) {
  // The time is looked at only after cond has failed, so cond runs at least once, and a deadline
  // that passes during a sleep still gets one last try.
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// A file that does not open reads as an empty string, so a caller can poll a log before the server
// has created it.
std::string ReadFile(const std::filesystem::path &path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test prints to a queue of its own, which writes into the test's temporary folder. SetUp
// makes the folder and the queue before it loads the driver, and TearDown removes both.
class CupsServer : public ::testing::Test {
protected:
  void SetUp() override {
    const char *server = std::getenv("CUPS_SERVER");
    const char *ppd = std::getenv("KORVANEL_CUPS_PPD");
    const char *dir = std::getenv("KORVANEL_CUPSD_DIR");
    // Nothing has been made yet, so leaving here keeps queue_ and root_ empty and TearDown has
    // nothing to undo.
    if (!server || !ppd || !dir)
      CANNOT_RUN_HERE("no private print server (start one with scripts/cupsd.sh)");
    cupsdDir_ = dir;
    // mkdtemp replaces the six X characters in place, so root_ takes the string only after the
    // call.
    std::string pattern = std::filesystem::temp_directory_path() / "korvanel-cups-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // cupsd (as its own user) writes the file: device output here.
    std::filesystem::permissions(root_, std::filesystem::perms::all);
    // With HOME moved, lpoptions saves under root_/.cups and leaves the real user's options alone.
    // TMPDIR brings spool folders into root_ too, where a test looks for leftovers.
    setenv("HOME", root_.c_str(), 1);
    setenv("TMPDIR", root_.c_str(), 1);
    // The process id keeps apart the queues of test processes that share one server. The name is
    // set before lpadmin runs, so TearDown also deletes a queue whose check below fails.
    queue_ = "korvanel-unit-" + std::to_string(getpid());
    output_ = root_ / "printed.pdf";
    // After -p, the -E option enables the queue and lets it accept jobs. The outcome is not read
    // here: lpstat on the next line tells whether the queue exists.
    Shell("lpadmin -p " + queue_ + " -E -v " + Quoted("file:" + output_.string()) + " -P " +
          Quoted(ppd) + " 2>/dev/null");
    ASSERT_THAT(Shell("lpstat -p " + queue_ + " 2>&1"), HasSubstr("printer " + queue_));
    driver_ = LoadDriver("CUPS");
    ASSERT_NE(driver_, nullptr);
  }
  void TearDown() override {
    if (!queue_.empty())
      Shell("lpadmin -x " + queue_ + " 2>/dev/null");
    if (!root_.empty())
      std::filesystem::remove_all(root_);
  }
  // The job titles that the server's page log has for our queue.
  std::string pageLog() { return ReadFile(cupsdDir_ / "log" / "page_log"); }

  std::filesystem::path cupsdDir_, root_, output_;
  std::string queue_;
  const win::drv::PrinterDriver *driver_ = nullptr;
};

// The string has the form of the [windows] device= value: name, driver and port, split by commas.
TEST_F(CupsServer, DefaultDeviceNamesTheDefaultQueue) {
  EXPECT_EQ(win::internal::DefaultDeviceString(),
            std::string(std::getenv("KORVANEL_CUPS_QUEUE")) + ",CUPS,CUPS:");
}

// The driver names the default queue with no device open; a buffer too
// small for the name gets nothing rather than a cut name (another queue).
TEST_F(CupsServer, TheDriverNamesTheDefaultQueue) {
  ASSERT_NE(driver_->defaultQueue, nullptr);
  const std::string expected = std::getenv("KORVANEL_CUPS_QUEUE");
  // The old content shows that the call really writes the buffer.
  char queue[256] = "stale";
  // The result is the size the name needs with its terminating null: a queue called "office" gives
  // 7. The small buffer below gets the same answer, so a caller can learn the size from a failed
  // try.
  EXPECT_EQ(driver_->defaultQueue(queue, sizeof queue, 1000),
            static_cast<int>(expected.size()) + 1);
  EXPECT_EQ(std::string(queue), expected);
  char small[4] = "abc";
  EXPECT_EQ(driver_->defaultQueue(small, sizeof small, 1000),
            static_cast<int>(expected.size()) + 1);
  EXPECT_EQ(std::string(small), "");
}

TEST_F(CupsServer, GeometryComesFromTheQueuesMedia) {
  win::drv::Device *dev = driver_->open(queue_.c_str(), "CUPS:");
  ASSERT_NE(dev, nullptr);
  win::drv::Geometry g{};
  driver_->geometry(dev, &g);
  driver_->close(dev);
  // US Letter with 1/4 inch at the sides and 1/2 inch at top and bottom.
  EXPECT_EQ(g.logPixelsX, 600);
  // Letter is 8.5 by 11 inches. Less 0.25 at each side and 0.5 at top and bottom, 8 by 10 inches
  // remain, which is 4800 by 6000 pixels at 600 dpi. The point values count 72 to the inch: 8.5
  // inches are 612, and 0.25 inch is 18.
  EXPECT_EQ(g.horzRes, 8 * 600);
  EXPECT_EQ(g.vertRes, 10 * 600);
  EXPECT_NEAR(g.paperWidthPt, 612, 0.5);
  EXPECT_NEAR(g.paperHeightPt, 792, 0.5);
  EXPECT_NEAR(g.offsetLeftPt, 18, 0.5);
  EXPECT_NEAR(g.offsetTopPt, 36, 0.5);
}

TEST_F(CupsServer, UserOptionsChangeTheGeometry) {
  Shell("lpoptions -p " + queue_ + " -o media=iso_a4_210x297mm -o orientation-requested=4 " +
        "-o printer-resolution=300dpi >/dev/null 2>&1");
  win::drv::Device *dev = driver_->open(queue_.c_str(), "CUPS:");
  ASSERT_NE(dev, nullptr);
  win::drv::Geometry g{};
  driver_->geometry(dev, &g);
  driver_->close(dev);
  EXPECT_EQ(g.logPixelsX, 300);
  // A4 is 595.3 by 841.9 points upright. The value 4 of orientation-requested means landscape, so
  // the long side becomes the width.
  EXPECT_NEAR(g.paperWidthPt, 841.9, 0.5);
  EXPECT_NEAR(g.paperHeightPt, 595.3, 0.5);
}

TEST_F(CupsServer, JobReachesThePrinterTitledWithTheDocumentName) {
  win::drv::Device *dev = driver_->open(queue_.c_str(), "CUPS:");
  ASSERT_NE(dev, nullptr);
  AbortScript script;
  ASSERT_GT(driver_->startDoc(dev, "Quarterly notes.txt", AbortScript::Query, &script), 0);
  EXPECT_EQ(driver_->endPage(dev), 1);
  EXPECT_EQ(driver_->endPage(dev), 1);
  EXPECT_GT(driver_->endDoc(dev), 0);
  driver_->close(dev);

  // The server prints after endDoc has returned, so the results are polled. The page log covers
  // all its queues, hence the search for this one's name.
  ASSERT_TRUE(WaitFor([&] { return pageLog().find(queue_) != std::string::npos; },
                      std::chrono::seconds(20)));
  EXPECT_THAT(pageLog(), HasSubstr(queue_ + " "));
  EXPECT_THAT(pageLog(), HasSubstr("Quarterly notes.txt"));
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(output_); }, std::chrono::seconds(20)));
  // The printer got the PDF as the driver wrote it.
  ASSERT_TRUE(WaitFor(
      [&] {
        // The file can exist before its last byte is written, so existence alone proves little.
        // The poll goes on until pdfinfo can read it and counts two pages, one for each endPage
        // call.
        return Shell("pdfinfo " + Quoted(output_.string()) + " 2>&1").find("Pages:           2") !=
               std::string::npos;
      },
      std::chrono::seconds(20)));
  EXPECT_THAT(Shell("pdfinfo " + Quoted(output_.string())),
              HasSubstr("Title:           Quarterly notes.txt\n"));
  // The private spool folder is gone.
  std::vector<std::string> left;
  for (const auto &entry : std::filesystem::directory_iterator(root_))
    if (entry.path().filename().string().starts_with("korvanel-spool"))
      left.push_back(entry.path().string());
  EXPECT_TRUE(left.empty());
}

TEST_F(CupsServer, StopDuringSubmissionCancelsTheJob) {
  win::drv::Device *dev = driver_->open(queue_.c_str(), "CUPS:");
  ASSERT_NE(dev, nullptr);
  AbortScript script;
  ASSERT_GT(driver_->startDoc(dev, "cancelled", AbortScript::Query, &script), 0);
  EXPECT_EQ(driver_->endPage(dev), 1);
  // The counter is read after endPage, so questions asked up to then are not hit: after 3 calls,
  // the fourth gets the zero. Set any earlier, it could stop the page instead of the submission.
  script.answerZeroAt = script.calls + 1; // the first question while sending
  EXPECT_EQ(driver_->endDoc(dev), SP_APPABORT);
  driver_->close(dev);
  // lpstat lists a cancelled job among the completed ones. Waiting for it there comes first, since
  // the empty list of open jobs below would also be true of a job not yet known.
  ASSERT_TRUE(WaitFor(
      [&] {
        return Shell("lpstat -W completed -o " + queue_ + " 2>&1").find(queue_) !=
               std::string::npos;
      },
      std::chrono::seconds(20)));
  EXPECT_EQ(Shell("lpstat -W not-completed -o " + queue_ + " 2>&1"), "");
  EXPECT_FALSE(std::filesystem::exists(output_));
}

TEST_F(CupsServer, JobWithoutPagesSubmitsNothing) {
  win::drv::Device *dev = driver_->open(queue_.c_str(), "CUPS:");
  ASSERT_NE(dev, nullptr);
  ASSERT_GT(driver_->startDoc(dev, "nothing", nullptr, nullptr), 0);
  EXPECT_GT(driver_->endDoc(dev), 0);
  driver_->close(dev);
  // The list covers finished and waiting jobs alike, so an empty answer means that the server
  // never got one, although endDoc reported success.
  EXPECT_EQ(Shell("lpstat -W all -o " + queue_ + " 2>&1"), "");
}

// The attributes the server keeps for a job, as ipptool shows them ("media"
// to "iso_a4_210x297mm", "orientation-requested" to "landscape"). This
// process links no libcups of its own: ipptool asks, on the server's socket.
std::map<std::string, std::string> JobAttributes(const std::filesystem::path &folder, int jobId) {
  const std::filesystem::path test = folder / "job.test";
  // The unnamed stream closes at the end of this statement, so the whole request is on disk before
  // ipptool reads it. ipptool puts the address from its command line in place of $uri.
  std::ofstream(test) << "{\n  OPERATION Get-Job-Attributes\n"
                         "  GROUP operation-attributes-tag\n"
                         "  ATTR charset attributes-charset utf-8\n"
                         "  ATTR naturalLanguage attributes-natural-language en\n"
                         "  ATTR uri job-uri $uri\n"
                         "  STATUS successful-ok\n"
                         "  DISPLAY media\n  DISPLAY orientation-requested\n}\n";
  std::string socket;
  // The socket path stands where the URI has its host, and a plain slash would end that part:
  // /run/cups.sock becomes %2Frun%2Fcups.sock.
  for (const char c : std::string(std::getenv("CUPS_SERVER")))
    socket += c == '/' ? std::string("%2F") : std::string(1, c);
  const std::string shown =
      Shell("ipptool -t " + Quoted("ipp://" + socket + "/jobs/" + std::to_string(jobId)) + " " +
            Quoted(test.string()) + " 2>&1");
  std::map<std::string, std::string> values;
  std::istringstream lines(shown);
  std::string line;
  while (std::getline(lines, line)) {
    // A line such as "media (keyword) = iso_a4_210x297mm" is cut at " (" for the name and after
    // the four characters of ") = " for the value. Lines without both marks are passed over, so an
    // attribute the job lacks gets no entry.
    const std::size_t equals = line.find(") = ");
    const std::size_t open = line.find(" (");
    if (equals == std::string::npos || open == std::string::npos)
      continue;
    const std::size_t start = line.find_first_not_of(' ');
    values[line.substr(start, open - start)] = line.substr(equals + 4);
  }
  EXPECT_THAT(shown, HasSubstr("[PASS]"));
  return values;
}

// Takes the number after the last "job ", so the same word earlier in the text does no harm: "job
// 42" gives 42. Text without it gives 0.
int JobIdOf(const std::string &where) {
  const std::size_t at = where.rfind("job ");
  return at == std::string::npos ? 0 : std::atoi(where.c_str() + at + 4);
}

// The run's paper and orientation: in the page, and asked of the job, over
// the user's options, which stay as they were.
TEST_F(CupsServer, AModesPaperAndOrientationShapeThePageAndGoWithTheJob) {
  // The user's choice is Letter, so A4 further down can only come from the mode.
  Shell("lpoptions -p " + queue_ + " -o media=na_letter_8.5x11in >/dev/null 2>&1");
  const std::string saved = ReadFile(root_ / ".cups" / "lpoptions");
  win::drv::Device *dev = driver_->open(queue_.c_str(), "CUPS:");
  ASSERT_NE(dev, nullptr);
  DEVMODE mode{};
  // dmFields names the members that count; the others stay zero and are not requests.
  mode.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
  mode.dmPaperSize = DMPAPER_A4;
  mode.dmOrientation = DMORIENT_LANDSCAPE;
  ASSERT_GT(driver_->setMode(dev, &mode), 0);
  win::drv::Geometry g{};
  driver_->geometry(dev, &g);
  // A4 on its side, with the queue's margins for A4 turned with it.
  EXPECT_NEAR(g.paperWidthPt, 842, 0.5);
  EXPECT_NEAR(g.paperHeightPt, 595, 0.5);
  // A quarter turn swaps the margins: 36 points, at the top of an upright sheet, are now at the
  // left, and the 18 of the side are at the top.
  EXPECT_NEAR(g.offsetLeftPt, 36, 0.5);
  EXPECT_NEAR(g.offsetTopPt, 18, 0.5);
  ASSERT_GT(driver_->startDoc(dev, "turned", nullptr, nullptr), 0);
  EXPECT_EQ(driver_->endPage(dev), 1);
  EXPECT_GT(driver_->endDoc(dev), 0);
  char where[256] = "";
  int pages = 0;
  // The text in where carries the job's number, so it is fetched after endDoc has submitted and
  // before close ends the device.
  ASSERT_GT(driver_->delivery(dev, &pages, where, sizeof where), 0);
  driver_->close(dev);
  std::map<std::string, std::string> job = JobAttributes(root_, JobIdOf(where));
  EXPECT_EQ(job["media"], "iso_a4_210x297mm");
  EXPECT_EQ(job["orientation-requested"], "landscape");
  EXPECT_EQ(ReadFile(root_ / ".cups" / "lpoptions"), saved);

  // Without a mode, the job asks for the user's media and no orientation.
  dev = driver_->open(queue_.c_str(), "CUPS:");
  ASSERT_NE(dev, nullptr);
  ASSERT_GT(driver_->startDoc(dev, "plain", nullptr, nullptr), 0);
  EXPECT_EQ(driver_->endPage(dev), 1);
  EXPECT_GT(driver_->endDoc(dev), 0);
  ASSERT_GT(driver_->delivery(dev, &pages, where, sizeof where), 0);
  driver_->close(dev);
  job = JobAttributes(root_, JobIdOf(where));
  EXPECT_EQ(job["media"], "na_letter_8.5x11in");
  // count tells a missing attribute from an empty one, which the index operator would not.
  EXPECT_EQ(job.count("orientation-requested"), 0u);
}

TEST_F(CupsServer, AModeWithAPaperTheQueueLacksOrAFileIsRefused) {
  win::drv::Device *dev = driver_->open(queue_.c_str(), "CUPS:");
  ASSERT_NE(dev, nullptr);
  DEVMODE a3{};
  a3.dmFields = DM_PAPERSIZE;
  a3.dmPaperSize = DMPAPER_A3;
  DEVMODE file{};
  file.dmFields = DM_OUTPUT;
  file.dmOutput = "out.pdf";
  const DiagnosticsShown shown;
  // One capture spans both calls, so the checks below find the two refusals in the same text.
  testing::internal::CaptureStderr();
  EXPECT_LE(driver_->setMode(dev, &a3), 0);
  EXPECT_LE(driver_->setMode(dev, &file), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr("the queue " + queue_ + " has no A3 paper; it has "));
  EXPECT_THAT(said, HasSubstr("it has A4")); // named as the setup dialog names it
  EXPECT_THAT(said, HasSubstr("writes no file"));
  // The queue's own paper is still the one.
  win::drv::Geometry g{};
  // A refused mode leaves the device open and usable, and 612 points is still the width of Letter.
  driver_->geometry(dev, &g);
  EXPECT_NEAR(g.paperWidthPt, 612, 0.5);
  driver_->close(dev);
}

TEST_F(CupsServer, UnknownQueueFailsToOpen) {
  EXPECT_EQ(driver_->open("no-such-queue", "CUPS:"), nullptr);
}

} // namespace
} // namespace drivertest
