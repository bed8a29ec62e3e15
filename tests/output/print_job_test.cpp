// The Print command on the test printer: the escapes a job makes, the beeps
// and boxes the user gets, and how a job ends when something fails.
#include <algorithm>

#include "output/print_job.h"
#include "platform/testing/seams.h"
#include "tests/output/print_fixture.h"

namespace {

using testdrv::CallKind;
using PrintJobTest = PrintFixture;

TEST_F(PrintJobTest, EachCopyPrintsEveryPageAndEndsWithABeep) {
  LoadText(Lines(40));
  const int pages = PagesPerCopy();
  ASSERT_GE(pages, 2) << "the text should need more than one page";
  for (int copies : {0, 1, 3}) {
    SCOPED_TRACE(copies);
    appstate.nCopies = copies;
    CmdPrint(hwnd_);
    EXPECT_EQ(JobCalls(), Job(pages * copies));
    EXPECT_EQ(win::test::TakeBeeps(), EndBeeps(copies));
    EXPECT_TRUE(win::test::TakeMessageBoxes().empty());
    EXPECT_EQ(testdrv::OpenDevices(), 0);
    EXPECT_EQ(appstate.bStopped, TRUE);
    EXPECT_EQ(JobState(), JOB_IDLE);
    testdrv::Reset();
  }
}

TEST_F(PrintJobTest, JobIsNamedAfterTheFileAndEveryLineIsDrawnInOrder) {
  LoadText(Lines(25), "REPORT.TXT");
  CmdPrint(hwnd_);
  std::vector<std::string> drawn = DrawnTexts();
  std::string name;
  for (const auto &call : testdrv::Calls()) {
    if (call.kind == CallKind::StartDoc)
      name = call.text;
  }
  EXPECT_EQ(name, "REPORT.TXT");
  ASSERT_EQ(drawn.size(), 25u);
  EXPECT_EQ(drawn.front(), "Line 0001 of the text");
  EXPECT_EQ(drawn.back(), "Line 0025 of the text");
  EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
}

TEST_F(PrintJobTest, PastedTextWithoutAFileNameMakesAnUnnamedJob) {
  LoadText("Pasted.\n");
  appstate.szFileName[0] = '\0';
  CmdPrint(hwnd_);
  auto calls = testdrv::Calls();
  auto start = std::find_if(calls.begin(), calls.end(),
                            [](const auto &c) { return c.kind == CallKind::StartDoc; });
  ASSERT_NE(start, calls.end());
  EXPECT_EQ(start->text, "");
}

// No text: the copies have nothing to do and stay silent. An empty file: each
// copy runs, finds no content and ends with its beep.
TEST_F(PrintJobTest, NoTextAndAnEmptyTextMakeJobsWithoutPages) {
  appstate.nCopies = 2;
  CmdPrint(hwnd_);
  EXPECT_EQ(JobCalls(), Job(0));
  EXPECT_TRUE(win::test::TakeBeeps().empty());

  testdrv::Reset();
  LoadText("");
  ASSERT_EQ(GlobalSize(appstate.hText), 1u);
  CmdPrint(hwnd_);
  EXPECT_EQ(JobCalls(), Job(0));
  EXPECT_EQ(win::test::TakeBeeps(), EndBeeps(2));
}

TEST_F(PrintJobTest, ManualFeedAsksForEveryNextSheetButNotAfterTheLast) {
  LoadText(Lines(40));
  const int pages = PagesPerCopy();
  ASSERT_GE(pages, 2);
  appstate.bFanfold = FALSE;
  appstate.nCopies = 2;
  for (int i = 0; i < 2 * (pages - 1); ++i)
    win::test::AnswerNextMessageBox(IDOK);
  CmdPrint(hwnd_);

  auto boxes = win::test::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u * (pages - 1));
  for (const auto &box : boxes) {
    EXPECT_EQ(box.owner, 0u);
    EXPECT_EQ(box.text, "Insert next page.");
    EXPECT_EQ(box.caption, "Printer Message");
    EXPECT_EQ(box.style, MB_ICONHAND);
  }
  std::vector<UINT> copy(pages - 1, MB_ICONHAND);
  copy.push_back(0);
  std::vector<UINT> expected = copy;
  expected.insert(expected.end(), copy.begin(), copy.end());
  EXPECT_EQ(win::test::TakeBeeps(), expected);
  EXPECT_EQ(JobCalls(), Job(2 * pages));
}

// The count is read before each copy, so a negative one from a hand-edited
// profile prints nothing instead of wrapping into billions of copies.
TEST_F(PrintJobTest, NegativeCopiesPrintNothing) {
  LoadText(Lines(3));
  appstate.nCopies = -1;
  CmdPrint(hwnd_);
  EXPECT_EQ(JobCalls(), Job(0));
  EXPECT_TRUE(win::test::TakeBeeps().empty());
}

TEST_F(PrintJobTest, StartDocThatFailsSaysSoWithoutEndDoc) {
  LoadText(Lines(3));
  testdrv::Config config;
  config.failStartDoc = true;
  testdrv::Configure(config);
  win::test::AnswerNextMessageBox(IDOK);
  CmdPrint(hwnd_);
  EXPECT_EQ(JobCalls(),
            (std::vector<CallKind>{CallKind::Open, CallKind::StartDoc, CallKind::Close}));
  EXPECT_EQ(win::test::TakeBeeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
  auto boxes = win::test::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Print failure!");
  EXPECT_NE(appstate.hText, 0u);
  EXPECT_EQ(JobState(), JOB_IDLE);
}

// The text is kept: the user can print it once the printer is back. Under
// "Print failure!" the box says why: the failure, then its cause.
TEST_F(PrintJobTest, PrinterThatCannotBeOpenedKeepsTheTextAndSaysSo) {
  const std::string drivers = std::string(KORVANEL_BINARY_DIR) + "/drivers/";
  struct {
    const char *name;
    bool failOpen;
    const char device[40];
    std::string reason; // after "Print failure!" and a line break
  } cases[] = {
      {"driver refuses the device", true,
       "Test Printer\0TEST\0TEST:", "the driver cannot open the device \"Test Printer\""},
      {"no driver module", false, "Gone Printer\0NOSUCH\0NOSUCH:",
       "cannot load the printer driver " + drivers + "NOSUCH.DRV: " + drivers +
           "NOSUCH.DRV: cannot open shared object file: No such file or directory"},
      {"no default printer", false, "", ""},
  };
  HGLOBAL text = LoadText(Lines(3));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    testdrv::Config config;
    config.failOpen = c.failOpen;
    testdrv::Configure(config);
    std::copy(std::begin(c.device), std::end(c.device), appstate.szDevice);
    win::test::AnswerNextMessageBox(IDOK);
    CmdPrint(hwnd_);

    EXPECT_EQ(win::test::TakeBeeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    auto boxes = win::test::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, hwnd_);
    EXPECT_EQ(boxes[0].text, "Print failure!" + (c.reason.empty() ? "" : "\r\n" + c.reason));
    EXPECT_EQ(boxes[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(appstate.hText, text);
    EXPECT_NE(GlobalLock(text), nullptr);
    GlobalUnlock(text);
    EXPECT_EQ(Count(CallKind::StartDoc), 0);
    EXPECT_EQ(JobState(), JOB_IDLE);
    testdrv::Reset();
  }
}

// A spool that fails (a full disk) reaches ABORTFUNC as an error code: the
// job is cancelled at once and no further copy starts.
TEST_F(PrintJobTest, SpoolErrorCancelsTheJobWithoutFurtherCopies) {
  LoadText(Lines(40));
  testdrv::Config config;
  config.spoolErrorPage = 1;
  testdrv::Configure(config);
  appstate.nCopies = 3;
  win::test::AnswerNextMessageBox(IDOK);
  CmdPrint(hwnd_);

  auto calls = testdrv::Calls();
  auto failed = std::find_if(calls.begin(), calls.end(), [](const auto &c) {
    return c.kind == CallKind::EndPage && c.result <= 0;
  });
  ASSERT_NE(failed, calls.end());
  EXPECT_EQ(failed->page, 1);
  EXPECT_NE(std::find(failed->queryCodes.begin(), failed->queryCodes.end(), SP_OUTOFDISK),
            failed->queryCodes.end());
  EXPECT_EQ(failed->queryAnswers.back(), 0);
  EXPECT_EQ(Count(CallKind::EndDoc), 0);
  EXPECT_EQ(Count(CallKind::StartDoc), 1);
  EXPECT_EQ(win::test::TakeBeeps(), (std::vector<UINT>{0, MB_ICONEXCLAMATION}));
  EXPECT_EQ(win::test::TakeMessageBoxes().size(), 1u);
  EXPECT_EQ(testdrv::OpenDevices(), 0);
}

// A page end that fails on its own cancels the job in the driver: the copy
// stops there, a later copy stops at its first page end, and no page or
// document end reaches the driver again.
TEST_F(PrintJobTest, FailedPageEndStopsEveryCopyThatFollows) {
  LoadText(Lines(40));
  testdrv::Config config;
  config.failEndPage = 2;
  testdrv::Configure(config);
  appstate.nCopies = 2;
  win::test::AnswerNextMessageBox(IDOK);
  CmdPrint(hwnd_);
  auto calls = testdrv::Calls();
  auto failed = std::find_if(calls.begin(), calls.end(), [](const auto &c) {
    return c.kind == CallKind::EndPage && c.result <= 0;
  });
  ASSERT_NE(failed, calls.end());
  EXPECT_EQ(failed->page, 2);
  EXPECT_TRUE(std::none_of(failed + 1, calls.end(), [](const auto &c) {
    return c.kind == CallKind::EndPage || c.kind == CallKind::EndDoc;
  }));
  EXPECT_EQ(win::test::TakeBeeps(), (std::vector<UINT>{0, 0, MB_ICONEXCLAMATION}));
  EXPECT_EQ(testdrv::OpenDevices(), 0);
}

} // namespace
