// Printing from the command line on the test printer: one job per file, one
// line on stderr per job, the exit status, and no box or prompt on the way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/print_files.h"
#include "drivers/test/test_driver.h"
#include "platform/entry/entry.h"
#include "platform/testing/seams.h"
#include "tests/support/temp_folder.h"

namespace {

using testdrv::CallKind;
using namespace std::string_literals;

constexpr char kTestPrinter[] = "Test Printer,TEST,TEST:";

std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i)
    text += "Line " + std::to_string(i) + " of the text\n";
  return text;
}

// Standard input fed from a pipe for as long as the object lives.
class FedStandardInput {
public:
  explicit FedStandardInput(const std::string &bytes) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fds[1]);
    saved_ = dup(STDIN_FILENO);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
  }
  ~FedStandardInput() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }

private:
  int saved_;
};

class PrintFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(testdrv::Loaded());
    testdrv::Reset();
    // At 24 points about thirty lines fill a page of the test printer.
    folder_.Write("KORVANEL.INI", "[Korvanel]\nheight=24\n");
    win::test::SetConfigFolder(folder_.path());
    appstate = APPSTATE{};
    win::test::TakeBeeps();
    win::test::TakeMessageBoxes();
  }
  void TearDown() override { testdrv::Reset(); }

  // Runs PrintFiles over files, with the options given; its status, and
  // what it wrote on stderr.
  int Print(std::vector<std::string> files, const char *printer = kTestPrinter, int copies = 0) {
    std::vector<char *> argv;
    for (std::string &file : files)
      argv.push_back(file.data());
    COMMANDLINE command{};
    command.bPrint = TRUE;
    command.lpPrinter = printer;
    command.nCopies = copies;
    command.nFiles = static_cast<int>(argv.size());
    command.lpFiles = argv.data();
    testing::internal::CaptureStderr();
    int status = PrintFiles(Instance(), &command);
    errors_ = testing::internal::GetCapturedStderr();
    return status;
  }
  bool Said(const std::string &line) const { return errors_.find(line) != std::string::npos; }
  static HINSTANCE Instance() {
    static HINSTANCE instance = CreateInstance(&ProgramResources);
    return instance;
  }
  static std::vector<std::string> DocumentNames() {
    std::vector<std::string> names;
    for (const auto &call : testdrv::Calls())
      if (call.kind == CallKind::StartDoc)
        names.push_back(call.text);
    return names;
  }

  TempFolder folder_;
  std::string errors_;
};

TEST_F(PrintFilesTest, EachFileIsOneJobReportedWithItsPagesAndDestination) {
  std::string a = folder_.Write("a.txt", Lines(40));
  std::string b = folder_.Write("b.txt", Lines(3));
  FedStandardInput input(Lines(5));
  EXPECT_EQ(Print({a, b, "-"}), EXIT_PRINTED) << errors_;
  EXPECT_EQ(DocumentNames(), (std::vector<std::string>{"a.txt", "b.txt", "stdin"}));
  EXPECT_TRUE(Said(a + ": 2 pages to Test Printer\n")) << errors_;
  EXPECT_TRUE(Said(b + ": 1 page to Test Printer\n")) << errors_;
  EXPECT_TRUE(Said("stdin: 1 page to Test Printer\n")) << errors_;
  EXPECT_TRUE(win::test::TakeMessageBoxes().empty());
  EXPECT_EQ(testdrv::OpenDevices(), 0);
  EXPECT_EQ(appstate.hText, 0u);
  EXPECT_EQ(appstate.hFontTable, 0u);
}

TEST_F(PrintFilesTest, AFileThatCannotBeReadIsNamedAndTheOthersStillPrint) {
  std::string a = folder_.Write("a.txt", Lines(3));
  std::string missing = folder_.File("missing.txt");
  std::string b = folder_.Write("b.txt", Lines(3));
  EXPECT_EQ(Print({a, missing, folder_.path(), b}), EXIT_NOT_PRINTED);
  EXPECT_EQ(DocumentNames(), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_TRUE(Said(missing + ": cannot read: No such file or directory")) << errors_;
  EXPECT_TRUE(Said(folder_.path() + ": cannot read: Is a directory")) << errors_;
  EXPECT_TRUE(Said(b + ": 1 page to Test Printer")) << errors_;
}

// The window loads anything; printing from the command line takes text only.
TEST_F(PrintFilesTest, ABinaryFileIsNotPrintedAndTheOthersAre) {
  std::string a = folder_.Write("a.txt", Lines(3));
  const std::string elf = "\x7F"s + "ELF\2\1\1\0\0\0\0\0"s;
  std::string binary = folder_.Write("program", elf + Lines(40));
  std::string wide = folder_.Write("wide.txt", std::string("\xFF\xFEh\0i\0\n\0", 8));
  EXPECT_EQ(Print({a, binary, wide}), EXIT_NOT_PRINTED);
  EXPECT_EQ(DocumentNames(), (std::vector<std::string>{"a.txt", "wide.txt"}));
  EXPECT_TRUE(Said("korvanel: " + binary + ": binary file, not printed\n")) << errors_;
  EXPECT_TRUE(Said(wide + ": 1 page to Test Printer")) << errors_;
  EXPECT_EQ(testdrv::OpenDevices(), 0);
}

struct JobFailure {
  const char *name;
  testdrv::Config config;
  const char *said;
};

TEST_F(PrintFilesTest, AJobThatFailsIsNamedWithItsReasonAndStatusOne) {
  auto with = [](void (*set)(testdrv::Config &)) {
    testdrv::Config config;
    set(config);
    return config;
  };
  const JobFailure cases[] = {
      {"the printer cannot be opened", with([](testdrv::Config &c) { c.failOpen = true; }),
       ": not printed: cannot open the printer \"Test Printer\""},
      {"STARTDOC", with([](testdrv::Config &c) { c.failStartDoc = true; }),
       ": not printed: the printer failed"},
      {"a page end", with([](testdrv::Config &c) { c.failEndPage = 1; }),
       ": not printed: the printer failed"},
      {"the disk fills at ENDDOC",
       with([](testdrv::Config &c) { c.failEndDocCode = SP_OUTOFDISK; }),
       ": not printed: the disk is full"},
  };
  std::string a = folder_.Write("a.txt", Lines(3));
  for (const JobFailure &c : cases) {
    SCOPED_TRACE(c.name);
    testdrv::Reset();
    testdrv::Configure(c.config);
    appstate = APPSTATE{};
    EXPECT_EQ(Print({a}), EXIT_NOT_PRINTED);
    EXPECT_TRUE(Said(a + c.said)) << errors_;
    EXPECT_TRUE(win::test::TakeMessageBoxes().empty());
    EXPECT_EQ(testdrv::OpenDevices(), 0);
  }
}

// Sheet by sheet, the window asks for each next sheet; nobody could answer.
TEST_F(PrintFilesTest, CopiesOverrideTheProfileAndNoSheetIsPromptedFor) {
  folder_.Write("KORVANEL.INI", "[Korvanel]\nheight=24\nfanfold=0\ncopies=1\n");
  std::string a = folder_.Write("a.txt", Lines(40));
  EXPECT_EQ(Print({a}, kTestPrinter, 3), EXIT_PRINTED) << errors_;
  EXPECT_TRUE(Said(a + ": 6 pages to Test Printer")) << errors_;
  EXPECT_TRUE(Said("without the prompt for each sheet")) << errors_;
  EXPECT_TRUE(win::test::TakeMessageBoxes().empty());
  EXPECT_EQ(folder_.Read("KORVANEL.INI"), "[Korvanel]\nheight=24\nfanfold=0\ncopies=1\n");
}

TEST_F(PrintFilesTest, AnEmptyFilePrintsNothingAndIsNoFailure) {
  std::string empty = folder_.Write("empty.txt", "");
  EXPECT_EQ(Print({empty}), EXIT_PRINTED);
  EXPECT_TRUE(Said(empty + ": no pages, nothing printed")) << errors_;
}

struct PrinterName {
  const char *given;
  const char device[48]; // szDevice, NUL-separated
};

TEST(UsePrinterNamed, NamesAQueueThePdfPrinterOrAWholeDeviceLine) {
  const PrinterName cases[] = {
      {"office", "office\0CUPS\0CUPS:"},
      {"PDF", "PDF Printer\0PDF\0PDF:"},
      {"pdf", "PDF Printer\0PDF\0PDF:"},
      {"Test Printer,TEST,TEST:", "Test Printer\0TEST\0TEST:"},
  };
  for (const PrinterName &c : cases) {
    SCOPED_TRACE(c.given);
    ASSERT_TRUE(UsePrinterNamed(c.given));
    EXPECT_EQ(std::string(appstate.szDevice, sizeof c.device),
              std::string(c.device, sizeof c.device));
  }
  EXPECT_FALSE(UsePrinterNamed(std::string(DEVICE_BYTES, 'q').c_str()));
  EXPECT_EQ(appstate.szDevice[0], '\0');
}

} // namespace

namespace {

// With --print no one could see or answer a box: it must not wait. Run first
// in its process (ctest runs each test alone), before any back end starts.
TEST(NoDisplay, AMessageBoxGoesToStderrAndAnswersAsAClosedBoxWould) {
  if (!RunWithoutDisplay())
    GTEST_SKIP() << "the back end started before this test";
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox(0, "Insert next page.", "Printer Message", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox(0, "Print failure!", nullptr, MB_ICONEXCLAMATION), IDOK);
  EXPECT_EQ(MessageBox(0, "Replace it?", "Korvanel", MB_YESNO), IDNO);
  std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("korvanel: Printer Message: Insert next page.\n"), std::string::npos);
  EXPECT_NE(errors.find("korvanel: Error: Print failure!\n"), std::string::npos);
}

} // namespace
