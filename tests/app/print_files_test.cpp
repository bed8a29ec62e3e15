// Printing from the command line on the test printer: one job per file, one
// line on stderr per job, the exit status, and no box or prompt on the way;
// the run's own settings, on the page and in every printer context, checked
// on the printer before anything prints, and never saved; -o's one job.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/print_files.h"
#include "drivers/test/test_driver.h"
#include "platform/entry/entry.h"
#include "platform/testing/seams.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_env.h"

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
  // Parses the command line as WinMain does (with --print and the test
  // printer before args) and prints what it names.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"korvanel", "--print", "--printer=Test Printer,TEST,TEST:"});
    std::vector<char *> argv;
    for (std::string &arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    COMMANDLINE command;
    EXPECT_EQ(ParseCommandLine(static_cast<int>(args.size()), argv.data(), &command),
              ParseResult::Run)
        << command.szError;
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
       ": not printed: cannot open the printer \"Test Printer\": the driver cannot open the "
       "device \"Test Printer\"\n"},
      {"STARTDOC", with([](testdrv::Config &c) { c.failStartDoc = true; }),
       ": not printed: the printer failed\n"},
      {"a page end", with([](testdrv::Config &c) { c.failEndPage = 1; }),
       ": not printed: the printer failed\n"},
      {"the disk fills at ENDDOC",
       with([](testdrv::Config &c) { c.failEndDocCode = SP_OUTOFDISK; }),
       ": not printed: the disk is full\n"},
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

// One line a file, with the failure and its cause: the layer's own lines,
// which name the functions that failed, only with --verbose. Names are
// escaped: none can end the line or move the cursor.
TEST_F(PrintFilesTest, AFailureIsSaidOnceWithItsCauseAndNamesAreEscaped) {
  const std::string drivers = std::string(KORVANEL_BINARY_DIR) + "/drivers/";
  const std::string why = ": not printed: cannot open the printer \"Gone\": cannot load the "
                          "printer driver " +
                          drivers + "NOSUCH.DRV: " + drivers +
                          "NOSUCH.DRV: cannot open shared object file: No such file or directory\n";
  std::string a = folder_.Write("a.txt", Lines(3));
  std::string hostile = folder_.Write("b\x1B[2J\n.txt", Lines(3));
  std::string missing = folder_.File("gone\r.txt");
  EXPECT_EQ(Print({a, hostile, missing}, "Gone,NOSUCH,NOSUCH:"), EXIT_NOT_PRINTED);
  EXPECT_TRUE(Said("korvanel: " + a + why)) << errors_;
  EXPECT_TRUE(Said("korvanel: " + folder_.path() + "/b\\033[2J\\n.txt" + why)) << errors_;
  EXPECT_TRUE(Said("korvanel: " + folder_.path() + "/gone\\r.txt: cannot read: No such file"))
      << errors_;
  EXPECT_EQ(errors_.find("CreateDC"), std::string::npos) << errors_;
  EXPECT_EQ(errors_.find("LoadLibrary"), std::string::npos) << errors_;
  EXPECT_EQ(errors_.find('\x1B'), std::string::npos) << errors_;

  ShowDiagnostics(TRUE);
  EXPECT_EQ(Print({a}, "Gone,NOSUCH,NOSUCH:"), EXIT_NOT_PRINTED);
  ShowDiagnostics(FALSE);
  EXPECT_TRUE(Said("korvanel: " + a + why)) << errors_;
  EXPECT_TRUE(Said("korvanel: CreateDC: cannot load the printer driver " + drivers)) << errors_;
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

std::vector<testdrv::Call> CallsOf(CallKind kind) {
  std::vector<testdrv::Call> calls;
  for (const testdrv::Call &call : testdrv::Calls())
    if (call.kind == kind)
      calls.push_back(call);
  return calls;
}

// The text drawn on each page, page by page.
std::vector<std::vector<testdrv::Call>> DrawnPages() {
  std::vector<std::vector<testdrv::Call>> pages(1);
  for (const testdrv::Call &call : testdrv::Calls()) {
    if (call.kind == CallKind::EndPage)
      pages.emplace_back();
    else if (call.kind == CallKind::TabbedTextOut || call.kind == CallKind::TextOut)
      pages.back().push_back(call);
  }
  if (pages.back().empty())
    pages.pop_back();
  return pages;
}

bool HasText(const std::vector<testdrv::Call> &page, const std::string &text) {
  for (const testdrv::Call &call : page)
    if (call.text.find(text) != std::string::npos)
      return true;
  return false;
}

// The settings go to every context the run opens, and to the page; the
// profile is as it was. 12 points are 50 pixels at 300 dpi; one inch is
// 300. In landscape the page is 3150 wide and 2400 high: two columns of
// 1575, 45 lines each below the top margin.
TEST_F(PrintFilesTest, TheRunsSettingsReachEveryPrinterContextAndThePageAndAreNotSaved) {
  const std::string profile = "[Korvanel]\nheight=24\nwidth=9\ncolumn=1\nleft=0\n";
  folder_.Write("KORVANEL.INI", profile);
  std::string a = folder_.Write("a.txt", Lines(100));
  EXPECT_EQ(Run({"--columns=2", "--size=12", "--margins=1in,0,0.5in,0", "--landscape", "--paper=A4",
                 "--spacing=1", a}),
            EXIT_PRINTED)
      << errors_;
  std::vector<testdrv::Call> opens = CallsOf(CallKind::Open);
  std::vector<testdrv::Call> modes = CallsOf(CallKind::SetMode);
  ASSERT_GE(opens.size(), 2u); // the check, then the job
  ASSERT_EQ(modes.size(), opens.size());
  for (const testdrv::Call &mode : modes) {
    EXPECT_EQ(mode.mode.dmFields, DM_ORIENTATION | DM_PAPERSIZE);
    EXPECT_EQ(mode.mode.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(mode.mode.dmPaperSize, DMPAPER_A4);
  }
  std::vector<std::vector<testdrv::Call>> pages = DrawnPages();
  ASSERT_EQ(pages.size(), 2u); // 90 lines a page
  const testdrv::Call &first = pages[0].front();
  EXPECT_EQ(first.text, "Line 1 of the text");
  EXPECT_EQ(first.x, 300);
  EXPECT_EQ(first.y, 150);
  EXPECT_EQ(first.fontHeight, 50);
  const testdrv::Call &second = pages[0][45];
  EXPECT_EQ(second.text, "Line 46 of the text");
  EXPECT_EQ(second.x, 1575 + 300);
  EXPECT_EQ(second.y, 150);
  EXPECT_TRUE(Said(a + ": 2 pages to Test Printer")) << errors_;
  EXPECT_EQ(folder_.Read("KORVANEL.INI"), profile);
}

// The pages and line numbers of the run land where the layout reads them.
TEST_F(PrintFilesTest, PagesAndLineNumbersLandInTheProgramsState) {
  std::string a = folder_.Write("a.txt", Lines(3));
  Run({"--pages=2-3,5,9-", "--line-numbers=5", a});
  ASSERT_EQ(appstate.PrintPages.nRanges, 3);
  EXPECT_EQ(appstate.PrintPages.Range[0].nFrom, 2);
  EXPECT_EQ(appstate.PrintPages.Range[0].nTo, 3);
  EXPECT_EQ(appstate.PrintPages.Range[1].nFrom, 5);
  EXPECT_EQ(appstate.PrintPages.Range[1].nTo, 5);
  EXPECT_EQ(appstate.PrintPages.Range[2].nFrom, 9);
  EXPECT_EQ(appstate.PrintPages.Range[2].nTo, INT_MAX);
  EXPECT_EQ(appstate.nNumbers, 5);
  appstate = APPSTATE{};
  EXPECT_EQ(Run({"--no-line-numbers", a}), EXIT_PRINTED) << errors_;
  EXPECT_EQ(appstate.PrintPages.nRanges, 0);
  EXPECT_EQ(appstate.nNumbers, 0);
}

// A list that selects no page prints nothing, and that is no success.
TEST_F(PrintFilesTest, APageListThatSelectsNoPageSaysSoWithStatusOne) {
  std::string empty = folder_.Write("empty.txt", "");
  EXPECT_EQ(Run({"--pages=1-", empty}), EXIT_NOT_PRINTED);
  EXPECT_TRUE(Said(empty + ": no page of it is among those of --pages; nothing printed"))
      << errors_;
}

// -o: every file in one document, each from a page of its own, under its own
// name in the header; the copies take the files in turn.
TEST_F(PrintFilesTest, WithAnOutputFileSeveralFilesAreOneJob) {
  std::string a = folder_.Write("a.txt", Lines(3));
  std::string b = folder_.Write("b.txt", Lines(40));
  EXPECT_EQ(Run({"-o", "out.pdf", "--header", "--copies=2", a, b}), EXIT_PRINTED) << errors_;
  EXPECT_EQ(DocumentNames(), std::vector<std::string>{"a.txt, b.txt"});
  EXPECT_EQ(CallsOf(CallKind::EndDoc).size(), 1u);
  for (const testdrv::Call &mode : CallsOf(CallKind::SetMode)) {
    EXPECT_EQ(mode.mode.dmFields, DM_OUTPUT);
    EXPECT_EQ(mode.text, "out.pdf");
  }
  std::vector<std::vector<testdrv::Call>> pages = DrawnPages();
  ASSERT_EQ(pages.size(), 2u * (1 + 2));
  for (int copy = 0; copy < 2; ++copy) {
    SCOPED_TRACE(copy);
    const auto &ofA = pages[copy * 3];
    EXPECT_TRUE(HasText(ofA, "a.txt") && HasText(ofA, "Page 1 of 1"));
    EXPECT_TRUE(HasText(ofA, "Line 3 of the text") && !HasText(ofA, "Line 4 "));
    EXPECT_TRUE(HasText(pages[copy * 3 + 1], "b.txt") &&
                HasText(pages[copy * 3 + 1], "Page 1 of 2"));
    EXPECT_TRUE(HasText(pages[copy * 3 + 1], "Line 1 of the text") &&
                HasText(pages[copy * 3 + 2], "Line 40 of the text"));
    EXPECT_TRUE(HasText(pages[copy * 3 + 2], "Page 2 of 2"));
  }
  EXPECT_TRUE(Said("korvanel: " + a + ", " + b + ": 6 pages to out.pdf\n")) << errors_;
}

// The job's name lists the files while they fit in a document name.
TEST_F(PrintFilesTest, WithAnOutputFileAJobOfManyLongNamesIsNamedAfterThoseThatFit) {
  std::vector<std::string> args = {"-o", "-"};
  for (int i = 0; i < 30; ++i)
    args.push_back(folder_.Write(std::string(200, 'a' + i % 26) + std::to_string(i), "x\n"));
  EXPECT_EQ(Run(args), EXIT_PRINTED) << errors_;
  ASSERT_EQ(DocumentNames().size(), 1u);
  const std::string name = DocumentNames()[0];
  EXPECT_LT(name.size(), static_cast<std::size_t>(FILENAME_BYTES));
  EXPECT_EQ(name.substr(0, 205), std::string(200, 'a') + "0, " + std::string(2, 'b'));
  EXPECT_EQ(name.substr(name.size() - 5), ", ...");
  EXPECT_TRUE(Said(", ...: 30 pages to -\n")) << errors_;
}

TEST_F(PrintFilesTest, WithAnOutputFileAFileThatCannotBeReadPrintsNone) {
  std::string a = folder_.Write("a.txt", Lines(3));
  std::string missing = folder_.File("missing.txt");
  EXPECT_EQ(Run({"-o", "out.pdf", a, missing}), EXIT_NOT_PRINTED);
  EXPECT_TRUE(DocumentNames().empty());
  EXPECT_TRUE(Said(missing + ": cannot read: No such file or directory")) << errors_;
  EXPECT_TRUE(Said("nothing printed to out.pdf")) << errors_;
}

struct PrinterCheck {
  const char *name;
  std::vector<std::string> args;
  DWORD modeFields; // what the test driver takes
  const char *said;
};

// What only the printer can tell is still a usage error, found before
// anything prints. The test page is 8 by 10.5 inches.
TEST_F(PrintFilesTest, SettingsThePrinterCannotTakeAreUsageErrorsBeforeAnyJob) {
  constexpr DWORD ALL = DM_ORIENTATION | DM_PAPERSIZE | DM_OUTPUT;
  const PrinterCheck cases[] = {
      {"a left margin past half the width",
       {"--margins=4.01in,0,0,0"},
       ALL,
       "--margins: the left margin, 4.01in, is more than half the paper's width: at most 4in "
       "(102 mm)"},
      {"a right one", {"--margins=0,300pt,0,0"}, ALL, "the right margin, 4.167in, is more"},
      {"a bottom one past half the height",
       {"--margins=,,,5.26in"},
       ALL,
       "the bottom margin, 5.26in, is more than half the paper's height: at most 5.25in"},
      {"in landscape the height is 8 inches",
       {"--landscape", "--margins=0,0,4.01in,0"},
       ALL,
       "the top margin, 4.01in, is more than half the paper's height: at most 4in"},
      {"a paper the printer lacks",
       {"--paper=A3"},
       DM_ORIENTATION | DM_OUTPUT,
       "--paper=A3: the printer \"Test Printer\" has no such paper"},
      {"an orientation it cannot print",
       {"--landscape"},
       DM_PAPERSIZE,
       "--landscape: the printer \"Test Printer\" cannot print so"},
      {"a file it cannot write",
       {"-o", "out.pdf"},
       DM_PAPERSIZE,
       "-o: the printer \"Test Printer\" writes no file; -o goes with the PDF printer"},
      {"of several, the one refused is named",
       {"--landscape", "--paper=A5"},
       DM_ORIENTATION,
       "--paper=A5: the printer"},
  };
  std::string a = folder_.Write("a.txt", Lines(3));
  for (const PrinterCheck &c : cases) {
    SCOPED_TRACE(c.name);
    testdrv::Reset();
    testdrv::Config config;
    config.modeFields = c.modeFields;
    testdrv::Configure(config);
    appstate = APPSTATE{};
    std::vector<std::string> args = c.args;
    args.push_back(a);
    EXPECT_EQ(Run(args), EXIT_USAGE);
    EXPECT_TRUE(Said(c.said)) << errors_;
    EXPECT_TRUE(DocumentNames().empty());
    EXPECT_EQ(testdrv::OpenDevices(), 0);
  }
}

// Each margin may be half the paper, no more.
TEST_F(PrintFilesTest, MarginsOfHalfThePaperAreTaken) {
  std::string a = folder_.Write("a.txt", Lines(3));
  EXPECT_EQ(Run({"--margins=4in,4in,5.25in,0", a}), EXIT_PRINTED) << errors_;
  appstate = APPSTATE{};
  EXPECT_EQ(Run({"--landscape", "--margins=5.25in,5.25in,4in,0", a}), EXIT_PRINTED) << errors_;
}

struct FaceCase {
  const char *given;
  const char *drawn; // the face drawn, or what makes it good; nullptr: a usage error
};

// The test driver's own fonts: only their names count, in any case.
TEST_F(PrintFilesTest, AFaceOfThePrintersOwnFontsIsTakenInItsSpelling) {
  testdrv::Config config;
  for (const char *face : {"Courier", "Tms Rmn", "Tms Rmn"}) {
    testdrv::Font font{};
    lstrcpy(font.lf.lfFaceName, face);
    font.lf.lfHeight = 30;
    font.type = DEVICE_FONTTYPE;
    config.fonts.push_back(font);
  }
  std::string a = folder_.Write("a.txt", Lines(3));
  const FaceCase cases[] = {{"courier", "Courier"}, {"TMS RMN", "Tms Rmn"}, {"Helv", nullptr}};
  for (const FaceCase &c : cases) {
    SCOPED_TRACE(c.given);
    testdrv::Reset();
    testdrv::Configure(config);
    appstate = APPSTATE{};
    int status = Run({std::string("--font=") + c.given, a});
    if (c.drawn == nullptr) {
      EXPECT_EQ(status, EXIT_USAGE);
      EXPECT_TRUE(Said(std::string("--font: '") + c.given +
                       "' is none of the faces of the printer \"Test Printer\", and resolves "
                       "to none of them; they are:\n  Courier, Tms Rmn\n"))
          << errors_;
      EXPECT_TRUE(DocumentNames().empty());
    } else {
      EXPECT_EQ(status, EXIT_PRINTED) << errors_;
      std::vector<testdrv::Call> drawn = CallsOf(CallKind::TabbedTextOut);
      ASSERT_FALSE(drawn.empty());
      EXPECT_EQ(drawn.front().face, c.drawn);
    }
  }
}

// The core's fonts, from the tests' fontconfig: a name resolves as the
// profile's typeface does, to a face of the printer's list, or not at all.
TEST_F(PrintFilesTest, AFaceNameCountsWhenFontconfigResolvesItToOneOfThePrintersFaces) {
  testdrv::Config config;
  config.coreMetrics = true;
  std::string a = folder_.Write("a.txt", Lines(3));
  const FaceCase cases[] = {
      {"Liberation Serif", "listed"},
      {"dejavu sans", "listed in another case"},
      {"Arial", "an alias"},
      {"Courier New", "an alias"},
      {"monospace", "generic"},
      {"Nosuch Face", nullptr},
      {"Helvetica Nonexistent", nullptr},
  };
  for (const FaceCase &c : cases) {
    SCOPED_TRACE(c.given);
    testdrv::Reset();
    testdrv::Configure(config);
    appstate = APPSTATE{};
    EXPECT_EQ(Run({std::string("--font=") + c.given, a}), c.drawn ? EXIT_PRINTED : EXIT_USAGE)
        << errors_;
    EXPECT_EQ(DocumentNames().size(), c.drawn ? 1u : 0u);
    if (!c.drawn) {
      EXPECT_TRUE(Said("; they are:\n  DejaVu Math TeX Gyre, DejaVu Sans, DejaVu Sans Mono, "
                       "DejaVu Serif,\n  Liberation Mono, Liberation Sans,"))
          << errors_;
    }
  }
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
    CANNOT_RUN_HERE("the back end started before this test");
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox(0, "Insert next page.", "Printer Message", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox(0, "Print failure!", nullptr, MB_ICONEXCLAMATION), IDOK);
  EXPECT_EQ(MessageBox(0, "Replace it?", "Korvanel", MB_YESNO), IDNO);
  std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("korvanel: Printer Message: Insert next page.\n"), std::string::npos);
  EXPECT_NE(errors.find("korvanel: Error: Print failure!\n"), std::string::npos);
}

} // namespace
