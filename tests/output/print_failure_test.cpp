// A job that an error ends says so, as a printer that cannot be opened does:
// the exclamation beep and "Print failure!", with the text kept. A job that
// the user stops ends in silence.
#include <algorithm>

#include "output/print_job.h"
#include "output/printer.h"
#include "platform/testing/seams.h"
#include "tests/output/print_fixture.h"

namespace {

using testdrv::CallKind;
using PrintFailureTest = PrintFixture;

struct FailureCase {
  const char *name;
  testdrv::Config config;
  int endDocs; // ENDDOCs that reach the driver
};

testdrv::Config Failing(void (*set)(testdrv::Config &)) {
  testdrv::Config config;
  set(config);
  return config;
}

TEST_F(PrintFailureTest, EveryFailedStepShowsPrintFailureAndKeepsTheText) {
  const FailureCase cases[] = {
      {"STARTDOC fails", Failing([](testdrv::Config &c) { c.failStartDoc = true; }), 0},
      {"NEWFRAME fails", Failing([](testdrv::Config &c) { c.failEndPage = 1; }), 0},
      {"NEWFRAME fails on a later page", Failing([](testdrv::Config &c) { c.failEndPage = 2; }), 0},
      {"the spool fails", Failing([](testdrv::Config &c) { c.spoolErrorPage = 1; }), 0},
      {"ENDDOC fails", Failing([](testdrv::Config &c) { c.failEndDocCode = SP_ERROR; }), 1},
      {"the disk is full at ENDDOC",
       Failing([](testdrv::Config &c) { c.failEndDocCode = SP_OUTOFDISK; }), 1},
  };
  HGLOBAL text = LoadText(Lines(40));
  for (const FailureCase &c : cases) {
    SCOPED_TRACE(c.name);
    testdrv::Reset();
    testdrv::Configure(c.config);
    win::test::AnswerNextMessageBox(IDOK);
    CmdPrint(hwnd_);

    std::vector<UINT> beeps = win::test::TakeBeeps();
    ASSERT_FALSE(beeps.empty());
    EXPECT_EQ(beeps.back(), static_cast<UINT>(MB_ICONEXCLAMATION));
    auto boxes = win::test::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, hwnd_);
    EXPECT_EQ(boxes[0].text, "Print failure!");
    EXPECT_EQ(boxes[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(Count(CallKind::EndDoc), c.endDocs);
    EXPECT_EQ(appstate.hText, text);
    EXPECT_EQ(JobState(), JOB_IDLE);
    EXPECT_EQ(testdrv::OpenDevices(), 0);
  }
}

// The status box's Cancel stops the job: no ENDDOC, no failure to report.
TEST_F(PrintFailureTest, AStopByTheUserIsSilent) {
  LoadText(Lines(40));
  appstate.nCopies = 2;
  PostMessage(hwnd_, WM_COMMAND, IDM_ABORT, 0);
  win::test::AnswerNextMessageBox(IDCANCEL);
  CmdPrint(hwnd_);

  auto boxes = win::test::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Print Status");
  std::vector<UINT> beeps = win::test::TakeBeeps();
  EXPECT_EQ(std::count(beeps.begin(), beeps.end(), static_cast<UINT>(MB_ICONEXCLAMATION)), 0);
  EXPECT_EQ(Count(CallKind::EndDoc), 0);
}

// A job that prints tells where it went and how many pages it had.
TEST_F(PrintFailureTest, AJobThatPrintedReportsItsPagesAndDestination) {
  LoadText(Lines(40));
  const int pages = PagesPerCopy();
  appstate.nCopies = 2;
  HDC printer = OpenPrinterDC();
  ASSERT_NE(printer, 0u);
  PRINTRESULT result;
  RunPrintJob(printer, &result);
  EXPECT_GT(result.nResult, 0);
  EXPECT_EQ(result.bUserStop, FALSE);
  EXPECT_EQ(result.nPages, 2 * pages);
  EXPECT_STREQ(result.szWhere, "Test Printer");
  EXPECT_TRUE(win::test::TakeMessageBoxes().empty());

  testdrv::Config config;
  config.failEndDocCode = SP_OUTOFDISK;
  testdrv::Configure(config);
  printer = OpenPrinterDC();
  RunPrintJob(printer, &result);
  EXPECT_EQ(result.nResult, SP_OUTOFDISK);
  EXPECT_EQ(result.nPages, 0);
  EXPECT_STREQ(result.szWhere, "");
}

} // namespace
