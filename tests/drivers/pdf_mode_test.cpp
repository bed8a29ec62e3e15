// A PDF printer context's own DEVMODE: its paper and orientation for that
// context alone, what it refuses, and the file it was given: replaced whole
// or not at all, or standard output.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tests/drivers/pdf_driver_fixture.h"
#include "tests/support/test_env.h"

namespace drivertest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Gives single device contexts a mode of their own and checks that it holds for that context
// alone, is refused as a whole if part of it is bad, and sends the PDF to the file it names.
// printWith carries the usual path: open, setMode, startDoc, pages, endDoc, then the question
// where the output went, then close. The mode must be set before startDoc. Files given to jobs lie
// in a folder apart from the printer's output folder, so each test can see that only one of the
// two received anything.
std::string ReadAll(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path &file, const std::string &bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> Names(const std::filesystem::path &folder) {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The mode only points at the string's characters, so the string must live as long as the mode is
// used. A temporary is enough when both are used within one call expression.
DEVMODE OutputMode(const std::string &output) {
  DEVMODE mode{};
  mode.dmFields = DM_OUTPUT;
  mode.dmOutput = output.c_str();
  return mode;
}

class PdfModeTest : public PdfDriverTest {
protected:
  void SetUp() override {
    PdfDriverTest::SetUp();
    given_ = root_ / "given";
    std::filesystem::create_directories(given_);
  }

  // A job of pages blank pages on a context with mode; the ENDDOC result
  // (or the failed escape's), and where the driver says it went.
  int printWith(const DEVMODE &mode, int pages, AbortScript *script = nullptr,
                std::string *where = nullptr) {
    win::drv::Device *dev = driver_->open("PDF Printer", "PDF:");
    if (!dev)
      return -100;
    // A refused mode gives -200 and no job is started; -100 above means that the device didn't
    // open.
    int result = driver_->setMode(dev, &mode) > 0 ? 1 : -200;
    if (result > 0)
      result = driver_->startDoc(dev, "doc.txt", script ? AbortScript::Query : nullptr, script);
    if (result > 0) {
      for (int page = 0; page < pages && result > 0; ++page)
        result = driver_->endPage(dev);
      // endDoc is called only if all pages went through. After a failed start or page the job is
      // left to close, and the failing code is returned.
      const int end = result > 0 ? driver_->endDoc(dev) : result;
      result = end;
    }
    char text[4096] = "";
    int delivered = 0;
    // The question needs the open device, so it comes before close. If the driver has no answer,
    // the caller's string stays as it was.
    if (where && driver_->delivery(dev, &delivered, text, sizeof text) > 0)
      *where = text;
    driver_->close(dev);
    return result;
  }

  std::filesystem::path given_; // a folder for the files jobs are given
};

TEST_F(PdfModeTest, PaperAndOrientationHoldForThatContextAndAreNotSaved) {
  setKey("paper", "Letter");
  // The settings file is read before the mode is used, for a byte-for-byte comparison afterwards.
  const std::string ini = ReadAll(root_ / "config" / "system.ini");
  DEVMODE mode{};
  mode.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
  mode.dmPaperSize = DMPAPER_A5;
  mode.dmOrientation = DMORIENT_LANDSCAPE;
  win::drv::Device *dev = driver_->open("PDF Printer", "PDF:");
  ASSERT_NE(dev, nullptr);
  ASSERT_GT(driver_->setMode(dev, &mode), 0);
  win::drv::Geometry g{};
  driver_->geometry(dev, &g);
  driver_->close(dev);
  // A5 is 419.53 by 595.28 points upright; landscape swaps the two.
  EXPECT_NEAR(g.paperWidthPt, 595.28, 0.01);
  EXPECT_NEAR(g.paperHeightPt, 419.53, 0.01);
  // Printable: the sheet less a quarter inch all round, at 300 dpi.
  EXPECT_EQ(g.horzRes, static_cast<int>((595.28 - 36) * 300 / 72));
  EXPECT_EQ(g.vertRes, static_cast<int>((419.53 - 36) * 300 / 72));
  // The next context has the section's settings again, which are unchanged.
  EXPECT_NEAR(geometry().paperWidthPt, 612, 0.01);
  EXPECT_EQ(ReadAll(root_ / "config" / "system.ini"), ini);

  // Portrait over a section that says landscape.
  setKey("orientation", "landscape");
  // dmPaperSize still says A5 from before, but its flag is now off, so it must be ignored: the
  // page comes out as the section's Letter, 612 by 792.
  mode.dmFields = DM_ORIENTATION;
  mode.dmOrientation = DMORIENT_PORTRAIT;
  std::string where;
  ASSERT_GT(printWith(mode, 1, nullptr, &where), 0);
  EXPECT_EQ(where, (out_ / "doc.txt.pdf").string());
  EXPECT_THAT(Shell("pdfinfo " + Quoted(where)), HasSubstr("Page size:       612 x 792 pts"));
}

struct Refused {
  const char *name;
  DEVMODE mode;
};

TEST_F(PdfModeTest, AModeItDoesNotKnowIsRefused) {
  // The values are flags, orientation, paper and output file. The last case joins a good
  // orientation to an unknown paper: if fields were applied one by one, the context would be left
  // in landscape, and the width check below would show it.
  const Refused cases[] = {
      {"an unknown field", {0x0100, 0, 0, nullptr}},
      {"an unknown orientation", {DM_ORIENTATION, 3, 0, nullptr}},
      {"no orientation", {DM_ORIENTATION, 0, 0, nullptr}},
      {"an unknown paper", {DM_PAPERSIZE, 0, 99, nullptr}},
      {"no file", {DM_OUTPUT, 0, 0, nullptr}},
      {"an empty file name", {DM_OUTPUT, 0, 0, ""}},
      {"one bad field among good ones",
       {DM_ORIENTATION | DM_PAPERSIZE, DMORIENT_LANDSCAPE, 7, nullptr}},
  };
  const double width = geometry().paperWidthPt;
  for (const Refused &c : cases) {
    SCOPED_TRACE(c.name);
    win::drv::Device *dev = driver_->open("PDF Printer", "PDF:");
    ASSERT_NE(dev, nullptr);
    const DiagnosticsShown shown;
    testing::internal::CaptureStderr();
    EXPECT_LE(driver_->setMode(dev, &c.mode), 0);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("korvanel: PDF printer: "));
    // Nothing of a refused mode stays.
    win::drv::Geometry g{};
    driver_->geometry(dev, &g);
    // The comparison is exact, since an untouched context gets its width from the same settings as
    // the reference.
    EXPECT_EQ(g.paperWidthPt, width);
    driver_->close(dev);
  }
}

// The file takes the job's PDF, replacing the old one: written beside it and
// renamed, so nothing else stays in its folder, and it keeps its mode.
TEST_F(PdfModeTest, AGivenFileIsReplacedByTheJobsPdf) {
  const std::filesystem::path file = given_ / "notes.pdf";
  WriteAll(file, "old contents");
  // The mode is set outright, so it doesn't depend on the umask, and it differs from the 0600 that
  // mkstemp gives a new file.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  std::string where;
  ASSERT_GT(printWith(OutputMode(file.string()), 3, nullptr, &where), 0);
  EXPECT_EQ(where, file.string());
  EXPECT_THAT(Shell("pdfinfo " + Quoted(file.string())), HasSubstr("Pages:           3\n"));
  EXPECT_THAT(Names(given_), ElementsAre("notes.pdf"));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Not in the printer's folder as well.
  EXPECT_THAT(outputFiles(), IsEmpty());
  EXPECT_THAT(spoolEntries(), IsEmpty());
}

TEST_F(PdfModeTest, AJobThatDoesNotEndLeavesTheOldFileAsItWas) {
  const std::filesystem::path file = given_ / "notes.pdf";
  WriteAll(file, "old contents");
  AbortScript stop;
  // The very first query gets 0, so the job is cancelled before any page is finished.
  stop.answerZeroAt = 1;
  EXPECT_EQ(printWith(OutputMode(file.string()), 2, &stop), SP_APPABORT);
  EXPECT_GT(printWith(OutputMode(file.string()), 0), 0); // no pages: nothing to write
  EXPECT_EQ(ReadAll(file), "old contents");
  EXPECT_THAT(Names(given_), ElementsAre("notes.pdf"));
  EXPECT_THAT(spoolEntries(), IsEmpty());
}

TEST_F(PdfModeTest, AFileThatCannotBeWrittenFailsTheJobBeforeItsFirstPage) {
  std::filesystem::create_directories(given_ / "folder.pdf");
  std::filesystem::create_directories(given_ / "locked");
  ::chmod((given_ / "locked").c_str(), 0555);
  struct Case {
    std::filesystem::path file;
    const char *said;
  };
  std::vector<Case> cases = {
      {given_ / "missing" / "notes.pdf", "there is no folder"},
      {given_ / "folder.pdf", "it is a folder"},
  };
  // Root writes anywhere.
  if (::geteuid() != 0)
    cases.push_back({given_ / "locked" / "notes.pdf", "Permission denied"});
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    win::drv::Device *dev = driver_->open("PDF Printer", "PDF:");
    ASSERT_NE(dev, nullptr);
    // The path is kept in a variable of its own because the mode points into it until startDoc has
    // run.
    const std::string output = c.file.string();
    const DEVMODE mode = OutputMode(output);
    ASSERT_GT(driver_->setMode(dev, &mode), 0);
    const DiagnosticsShown shown;
    testing::internal::CaptureStderr();
    // The failure has to come from startDoc itself, so that an application learns of it before it
    // draws a page.
    EXPECT_EQ(driver_->startDoc(dev, "doc", nullptr, nullptr), SP_ERROR);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(c.said));
    driver_->close(dev);
  }
  ::chmod((given_ / "locked").c_str(), 0755);
  // "missing" is not in the list: a folder that isn't there is reported, not created.
  EXPECT_THAT(Names(given_), ElementsAre("folder.pdf", "locked"));
  EXPECT_THAT(Names(given_ / "locked"), IsEmpty());
  EXPECT_THAT(spoolEntries(), IsEmpty());
}

// A bare name lies in the current folder.
TEST_F(PdfModeTest, ABareFileNameIsWrittenInTheCurrentFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(given_);
  std::string where;
  const int result = printWith(OutputMode("bare.pdf"), 1, nullptr, &where);
  // The current folder is put back before the results are checked, and so before TearDown removes
  // the folder the process was in.
  std::filesystem::current_path(before);
  EXPECT_GT(result, 0);
  // The name is reported as it was given, not turned into a full path.
  EXPECT_EQ(where, "bare.pdf");
  EXPECT_THAT(Names(given_), ElementsAre("bare.pdf"));
}

TEST_F(PdfModeTest, StandardOutputTakesTheWholePdf) {
  const std::filesystem::path captured = given_ / "stdout.pdf";
  // Text still waiting in stdout's buffer would otherwise be written to the captured file and end
  // up in the PDF.
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int fd = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ::dup2(fd, STDOUT_FILENO);
  ::close(fd);
  std::string where;
  const int result = printWith(OutputMode("-"), 2, nullptr, &where);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  EXPECT_GT(result, 0);
  EXPECT_EQ(where, "standard output");
  // The PDF header must be the first thing in the capture, so no other output may come before it.
  EXPECT_EQ(ReadAll(captured).substr(0, 5), "%PDF-");
  EXPECT_THAT(Shell("pdfinfo " + Quoted(captured.string())), HasSubstr("Pages:           2\n"));
  EXPECT_THAT(Names(given_), ElementsAre("stdout.pdf"));
  EXPECT_THAT(outputFiles(), IsEmpty());
}

} // namespace
} // namespace drivertest
