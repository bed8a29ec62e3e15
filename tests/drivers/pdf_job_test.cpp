// Jobs on the PDF printer: what lands in the output folder, and what a
// cancelled, empty or failed job leaves behind (nothing).
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "tests/drivers/pdf_driver_fixture.h"
#include "tests/support/test_env.h"

namespace drivertest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs whole jobs through the driver's table and checks two folders afterwards: the output folder
// for the finished PDF, and the spool folder, which must be empty once a job is over, however it
// ended. Simple jobs go through printBlankPages; tests that step in halfway open a device and make
// the calls themselves, in the order open, startDoc, endPage, endDoc, close. Some tests also
// change the home folder, the current folder or a process limit, and have to keep that from the
// tests that follow.
std::string PdfInfo(const std::filesystem::path &file) {
  return Shell("pdfinfo " + Quoted(file.string()) + " 2>&1");
}

TEST_F(PdfDriverTest, JobBecomesOnePdfNamedAfterTheDocument) {
  setKey("paper", "Letter");
  EXPECT_GT(printBlankPages("Notes.txt", 2), 0);
  ASSERT_THAT(outputFiles(), ElementsAre("Notes.txt.pdf"));
  const std::string info = PdfInfo(out_ / "Notes.txt.pdf");
  EXPECT_THAT(info, HasSubstr("Title:           Notes.txt\n"));
  EXPECT_THAT(info, HasSubstr("Pages:           2\n"));
  EXPECT_THAT(info, HasSubstr("Page size:       612 x 792 pts (letter)"));
  EXPECT_THAT(spoolEntries(), IsEmpty());
}

TEST_F(PdfDriverTest, LandscapeA4PagesLieOnTheirSide) {
  setKey("paper", "A4");
  setKey("orientation", "landscape");
  EXPECT_GT(printBlankPages("wide", 1), 0);
  EXPECT_THAT(PdfInfo(out_ / "wide.pdf"), HasSubstr("Page size:       841.89 x 595.276 pts"));
}

TEST_F(PdfDriverTest, JobWithoutPagesWritesNothing) {
  // A job with no pages still ends with success; there is just no file to deliver.
  EXPECT_GT(printBlankPages("empty", 0), 0);
  EXPECT_THAT(outputFiles(), IsEmpty());
  EXPECT_THAT(spoolEntries(), IsEmpty());
}

TEST_F(PdfDriverTest, AbortQueryIsAskedSeveralTimesDuringEveryPageEnd) {
  AbortScript script;
  EXPECT_GT(printBlankPages("asked", 3, &script), 0);
  // Three page ends with at least two queries each make 6 or more. The exact number is left open.
  EXPECT_GE(script.calls, 3 * 2);
  // The expected vector is as long as the number of calls and all zeros, so a single query with
  // another code fails the comparison.
  EXPECT_EQ(script.codes, std::vector<int>(script.calls, 0));
}

TEST_F(PdfDriverTest, AbortQueryAnsweringZeroCancelsTheJob) {
  win::drv::Device *dev = driver_->open("PDF Printer", "PDF:");
  ASSERT_NE(dev, nullptr);
  AbortScript script;
  ASSERT_GT(driver_->startDoc(dev, "stopped", AbortScript::Query, &script), 0);
  EXPECT_EQ(driver_->endPage(dev), 1);
  // The count is set relative to the queries already made: if 4 have been asked, the 6th gets 0.
  // This relies on a page end asking at least twice; with fewer the page would succeed.
  script.answerZeroAt = script.calls + 2; // in the middle of the next page end
  EXPECT_EQ(driver_->endPage(dev), SP_APPABORT);
  // This is checked before endDoc and close, either of which might otherwise be what emptied the
  // folder.
  EXPECT_THAT(spoolEntries(), IsEmpty()) << "the spool goes at once";
  // Drawing after it goes nowhere and harms nothing; every later page end
  // fails.
  EXPECT_EQ(driver_->pageContext, nullptr) << "the driver takes glyph runs, not a context";
  // The run keeps a pointer to this glyph, so the glyph has to outlive the drawGlyphs call.
  const win::drv::RunGlyph glyph{36, 10, 100};
  win::drv::GlyphRun run{};
  run.face = {
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", 0, 50, 50, false, false};
  run.glyphs = &glyph;
  run.glyphCount = 1;
  run.text = "A";
  run.textBytes = 1;
  run.plain = true;
  driver_->drawGlyphs(dev, &run);
  const win::drv::FillRect rule{0, 0, 100, 2, 0};
  driver_->fillRect(dev, &rule);
  // Drawing on the cancelled job must not start a new spool folder either.
  EXPECT_THAT(spoolEntries(), IsEmpty());
  EXPECT_LT(driver_->endPage(dev), 1);
  EXPECT_LT(driver_->endDoc(dev), 1);
  driver_->close(dev);
  EXPECT_THAT(outputFiles(), IsEmpty());
  EXPECT_THAT(spoolEntries(), IsEmpty());
}

TEST_F(PdfDriverTest, ClosingWithoutEndDocLeavesNothing) {
  win::drv::Device *dev = driver_->open("PDF Printer", "PDF:");
  ASSERT_NE(dev, nullptr);
  ASSERT_GT(driver_->startDoc(dev, "unfinished", nullptr, nullptr), 0);
  EXPECT_EQ(driver_->endPage(dev), 1);
  // While the job is open it has exactly one folder in the spool, which shows that close below
  // really had something to remove.
  EXPECT_THAT(spoolEntries(), ::testing::SizeIs(1));
  driver_->close(dev);
  EXPECT_THAT(outputFiles(), IsEmpty());
  EXPECT_THAT(spoolEntries(), IsEmpty());
}

TEST_F(PdfDriverTest, SecondStartDocOnOneContextFails) {
  win::drv::Device *dev = driver_->open("PDF Printer", "PDF:");
  ASSERT_NE(dev, nullptr);
  ASSERT_GT(driver_->startDoc(dev, "one", nullptr, nullptr), 0);
  EXPECT_LT(driver_->startDoc(dev, "two", nullptr, nullptr), 1);
  // The refused second start leaves the first job to be ended, and abortDoc does that without
  // delivering a file.
  driver_->abortDoc(dev);
  driver_->close(dev);
}

struct NameCase {
  const char *docName;
  const char *fileName;
};

class PdfFileNames : public PdfDriverTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PdfFileNames, StayInTheFolderAndVisible) {
  EXPECT_GT(printBlankPages(GetParam().docName, 1), 0);
  EXPECT_THAT(outputFiles(), ElementsAre(GetParam().fileName));
  // Nothing anywhere else under the root: not beside the folder, not above.
  std::vector<std::string> elsewhere;
  // The walk covers the whole root. Only files directly in the output folder and system.ini are
  // passed over, so a file in a subfolder of the output folder counts as misplaced too.
  for (const auto &entry : std::filesystem::recursive_directory_iterator(root_)) {
    if (entry.is_regular_file() && entry.path().parent_path() != out_ &&
        entry.path().filename() != "system.ini")
      elsewhere.push_back(entry.path().string());
  }
  EXPECT_THAT(elsewhere, IsEmpty());
}

// Separators and control characters become underscores, and leading dots are dropped, but dots
// further in stay: "..\..\boot.ini" gives "_.._boot.ini.pdf". A name with nothing left becomes
// "Untitled". A lone byte E9 is turned into the UTF-8 for é, while a name that is valid UTF-8 is
// kept. The control character case is split in two literals because "\x01b" would be read as one
// hex escape.
INSTANTIATE_TEST_SUITE_P(
    Unsafe, PdfFileNames,
    ::testing::Values(NameCase{"../x", "_x.pdf"}, NameCase{"/etc/passwd", "_etc_passwd.pdf"},
                      NameCase{"..\\..\\boot.ini", "_.._boot.ini.pdf"},
                      NameCase{".hidden", "hidden.pdf"},
                      NameCase{"a\x01"
                               "b\n",
                               "a_b_.pdf"},
                      NameCase{"", "Untitled.pdf"}, NameCase{"..", "Untitled.pdf"},
                      NameCase{" . ", "Untitled.pdf"}, NameCase{"Caf\xe9", "Caf\xc3\xa9.pdf"},
                      NameCase{"na\xc3\xafve", "na\xc3\xafve.pdf"}),
    [](const ::testing::TestParamInfo<NameCase> &info) {
      // The cases are numbered because the document names hold characters that test names don't
      // allow.
      return "Case" + std::to_string(info.index);
    });

TEST_F(PdfDriverTest, LongNameIsCutOnACharacterBoundary) {
  std::string name;
  for (int i = 0; i < 150; ++i)
    name += "\xc3\xa9"; // 300 bytes of é
  EXPECT_GT(printBlankPages(name, 1), 0);
  ASSERT_THAT(outputFiles(), ::testing::SizeIs(1));
  const std::string file = outputFiles()[0];
  EXPECT_LE(file.size(), 255u);
  // The cut at 200 bytes falls after 100 whole two-byte characters, and with ".pdf" the name is
  // 204 bytes long.
  EXPECT_EQ(file, std::string(name, 0, 200) + ".pdf");
}

TEST_F(PdfDriverTest, RepeatedNamesNeverOverwrite) {
  std::filesystem::create_directories(out_);
  std::ofstream(out_ / "report (2).pdf") << "someone else's";
  for (int i = 0; i < 3; ++i)
    EXPECT_GT(printBlankPages("report", 1), 0);
  // The first job gets the plain name, the second finds (2) taken and moves on to (3), the third
  // gets (4). In the sorted list "report.pdf" is last because a space sorts before a dot.
  EXPECT_THAT(outputFiles(),
              ElementsAre("report (2).pdf", "report (3).pdf", "report (4).pdf", "report.pdf"));
  std::ifstream kept(out_ / "report (2).pdf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's");
}

TEST_F(PdfDriverTest, OutputFolderThatCannotBeCreatedFailsTheJob) {
  // An ordinary file stands where a parent folder would be needed, so creating the folder fails
  // for every user, root included.
  std::ofstream(root_ / "a-file") << "not a folder";
  setKey("folder", (root_ / "a-file" / "sub").string());
  EXPECT_LT(printBlankPages("lost", 1), 1);
  EXPECT_THAT(spoolEntries(), IsEmpty());
}

TEST_F(PdfDriverTest, OutputFolderRemovedDuringTheJobIsMadeAgain) {
  win::drv::Device *dev = driver_->open("PDF Printer", "PDF:");
  ASSERT_NE(dev, nullptr);
  ASSERT_GT(driver_->startDoc(dev, "again", nullptr, nullptr), 0);
  EXPECT_EQ(driver_->endPage(dev), 1);
  // remove_all doesn't mind a folder that isn't there, so the test holds whether or not the driver
  // has made it by now.
  std::filesystem::remove_all(out_);
  EXPECT_GT(driver_->endDoc(dev), 0);
  driver_->close(dev);
  EXPECT_THAT(outputFiles(), ElementsAre("again.pdf"));
}

// The current folder moves with the Open dialog: a folder that is not
// absolute is taken from the home folder, as "~/" is.
TEST_F(PdfDriverTest, AFolderThatIsNotAbsoluteLiesInTheHomeFolder) {
  const char *home = std::getenv("HOME");
  // The value is copied because setenv below may invalidate the pointer.
  const std::string saved = home ? home : "";
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::create_directories(root_ / "elsewhere");
  // The current folder is moved away from the home folder, so that "out" taken from the wrong one
  // would show up as elsewhere/out, which the last check looks for.
  std::filesystem::current_path(root_ / "elsewhere");
  // With the root as the home folder, both "~/out" and "out" mean the fixture's usual output
  // folder.
  setenv("HOME", root_.c_str(), 1);
  struct {
    const char *folder;
    const char *docName;
    std::filesystem::path expected;
  } cases[] = {
      {"~/out", "tilde", out_ / "tilde.pdf"},
      {"out", "relative", out_ / "relative.pdf"},
      {"~", "home", root_ / "home.pdf"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.folder);
    setKey("folder", c.folder);
    EXPECT_GT(printBlankPages(c.docName, 1), 0);
    EXPECT_TRUE(std::filesystem::exists(c.expected));
  }
  home ? setenv("HOME", saved.c_str(), 1) : unsetenv("HOME");
  // The process has to leave this folder before TearDown deletes it, or later tests would start in
  // a folder that no longer exists.
  std::filesystem::current_path(cwd);
  EXPECT_FALSE(std::filesystem::exists(root_ / "elsewhere" / "out"));
}

// A folder on another file system gets a copy, which has no name until it is
// complete: the folder then holds the PDF and nothing else.
TEST_F(PdfDriverTest, AFolderOnAnotherFileSystemGetsTheWholeFileOnly) {
  struct stat shm {
  }, spool{};
  // Different device numbers mean different file systems, and a rename can't cross between them,
  // which is the case wanted here.
  if (stat("/dev/shm", &shm) != 0 || stat(spool_.c_str(), &spool) != 0 ||
      shm.st_dev == spool.st_dev)
    CANNOT_RUN_HERE("no tmpfs apart from the spool's file system");
  std::string folder = "/dev/shm/korvanel-pdf-test.XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  setKey("folder", folder);
  // The result, the names and the PDF's details are all gathered before the folder is removed, and
  // checked only then: this folder lies outside the root, so TearDown wouldn't clear it.
  const int result = printBlankPages("across", 3);
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  const std::string info = PdfInfo(std::filesystem::path(folder) / "across.pdf");
  std::filesystem::remove_all(folder);
  EXPECT_GT(result, 0);
  EXPECT_THAT(names, ElementsAre("across.pdf"));
  EXPECT_THAT(info, HasSubstr("Pages:           3\n"));
}

// device=PDF Printer,PDF has no port: the printer's own, "PDF:", and so its
// section of system.ini with the configured folder.
TEST_F(PdfDriverTest, AMissingPortIsThePrintersOwnPort) {
  EXPECT_GT(printBlankPages("no port", 1, nullptr, ""), 0);
  // The folder key was written only to the section with the "PDF:" port, so a file found here
  // shows that this section was used.
  EXPECT_THAT(outputFiles(), ElementsAre("no port.pdf"));
}

// A folder too long for its files' paths (here 5065 bytes) fails the job; no
// part of it is made, and it is not cut to a shorter one.
TEST_F(PdfDriverTest, AFolderTooLongForItsFilesFailsTheJobAndMakesNothing) {
  // The 257 taken off is "/long" (5), two slashes and 250 d's. With a root of 30 bytes, 4778 e's
  // follow and the sum is 5065. The first two folders could be created on their own, so the check
  // on "long" would notice a half-made path.
  const std::string longFolder = (root_ / "long").string() + "/" + std::string(250, 'd') + "/" +
                                 std::string(5065 - root_.string().size() - 257, 'e');
  ASSERT_EQ(longFolder.size(), 5065u);
  setKey("folder", longFolder);
  EXPECT_LT(printBlankPages("too long", 1), 1);
  EXPECT_FALSE(std::filesystem::exists(root_ / "long"));
  EXPECT_THAT(spoolEntries(), IsEmpty());
}

// A file size limit stands in for a full disk: writes past it fail with
// EFBIG (SIGXFSZ ignored). Runs in a child so the limit stays there.
TEST_F(PdfDriverTest, SpoolWriteFailureCancelsTheJob) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    // The limit is 4096 bytes per file, both soft and hard, and so holds for the spool files the
    // child writes.
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    win::drv::Device *dev = driver_->open("PDF Printer", "PDF:");
    AbortScript script;
    int result = dev ? driver_->startDoc(dev, "full", AbortScript::Query, &script) : -100;
    // 200 pages is only a ceiling: a blank page adds little to the file, and the loop stops at the
    // first page end that fails.
    for (int page = 0; page < 200 && result > 0; ++page)
      result = driver_->endPage(dev);
    const bool askedWithCode = !script.codes.empty() && script.codes.back() == SP_OUTOFDISK;
    const bool endFails = driver_->endDoc(dev) < 1;
    driver_->close(dev);
    // The three findings travel in the exit status, since checks made in the child wouldn't be
    // counted by the parent. _exit also keeps the child from running TearDown on the shared root
    // or flushing output buffers copied from the parent.
    _exit(result == SP_OUTOFDISK && askedWithCode && endFails ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status, so this is settled before the status is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "NEWFRAME gives SP_OUTOFDISK and the abort query hears it";
  EXPECT_THAT(outputFiles(), IsEmpty());
  EXPECT_THAT(spoolEntries(), IsEmpty());
}

} // namespace
} // namespace drivertest
