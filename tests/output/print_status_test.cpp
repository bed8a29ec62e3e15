// The status box: what it shows, and which answers stop the copy.
#include "output/print_job.h"
#include "platform/testing/seams.h"
#include "tests/output/print_fixture.h"

namespace {

using StatusBoxTest = PrintFixture;

// The value the message box returns, and the bStopped expected after it.
struct AnswerCase {
  int answer;
  BOOL stopped;
};

class StatusAnswerTest : public PrintFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(StatusAnswerTest, OnlyOkLetsTheCopyGoOn) {
  // Starts as FALSE, so a TRUE afterwards can only come from the answer, and the OK case shows the
  // flag left alone.
  appstate.bStopped = FALSE;
  win::test::AnswerNextMessageBox(GetParam().answer);
  CmdStatus(hwnd_);
  EXPECT_EQ(appstate.bStopped, GetParam().stopped);
}

// MessageBox returns 0 when it cannot be shown, so a failed box stops the copy just as Cancel
// does.
INSTANTIATE_TEST_SUITE_P(Answers, StatusAnswerTest,
                         ::testing::Values(AnswerCase{IDOK, FALSE}, AnswerCase{IDCANCEL, TRUE},
                                           AnswerCase{0, TRUE}));

TEST_F(StatusBoxTest, ShowsFileDeviceAndFaceAfterAQuestionBeep) {
  lstrcpy(appstate.szFileName, "REPORT.TXT");
  lstrcpy(appstate.FONTTABLE[appstate.nCurFont].lfFaceName, "Courier New");
  win::test::AnswerNextMessageBox(IDOK);
  CmdStatus(hwnd_);

  EXPECT_EQ(win::test::TakeBeeps(), std::vector<UINT>{MB_ICONQUESTION});
  auto boxes = win::test::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, hwnd_);
  EXPECT_EQ(boxes[0].text, "REPORT.TXT\r\nTest Printer\r\nCourier New");
  EXPECT_EQ(boxes[0].caption, "Print Status");
  EXPECT_EQ(boxes[0].style, MB_OKCANCEL | MB_ICONQUESTION);
}

// After Exit the table is gone; while Fonts enumerates, nCurFont counts
// records; while Fonts runs, the current font is the one it remembered.
TEST_F(StatusBoxTest, NeverReadsARecordThatIsNotTheCurrentFont) {
  // Kept because the first case replaces the pointer with null; it is put back after the loop.
  FONTRECORD *table = appstate.FONTTABLE;
  lstrcpy(appstate.szFileName, "A.TXT");
  struct {
    FONTRECORD *table;
    WORD index;
    BOOL fontsBusy;
    const char *text;
  } cases[] = {
      {nullptr, 0, FALSE, "A.TXT\r\nTest Printer\r\n"},
      {table, FONTTABLE_RECORDS, FALSE, "A.TXT\r\nTest Printer\r\n"},
      {table, 65535, FALSE, "A.TXT\r\nTest Printer\r\n"},
      {table, 7, TRUE, "A.TXT\r\nTest Printer\r\nRemembered"},
  };
  lstrcpy(appstate.SavedFont.lfFaceName, "Remembered");
  for (const auto &c : cases) {
    appstate.FONTTABLE = c.table;
    appstate.nCurFont = c.index;
    appstate.bFontsBusy = c.fontsBusy;
    win::test::AnswerNextMessageBox(IDOK);
    CmdStatus(hwnd_);
    auto boxes = win::test::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
  }
  // The table, index and busy flag are reset together, so that no later code meets an index or
  // flag that belongs to a test case.
  appstate.FONTTABLE = table;
  appstate.nCurFont = 0;
  appstate.bFontsBusy = FALSE;
}

// A face that fills all 32 bytes without a NUL is shown cut, not overrun.
TEST_F(StatusBoxTest, FaceNameWithoutTerminatorStaysInsideTheRecord) {
  FONTRECORD &record = appstate.FONTTABLE[appstate.nCurFont];
  std::fill(std::begin(record.lfFaceName), std::end(record.lfFaceName), 'F');
  win::test::AnswerNextMessageBox(IDOK);
  CmdStatus(hwnd_);
  auto boxes = win::test::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The file name is empty here, yet its line break is still written. Of the 32 bytes filled with
  // F, 31 are shown, which leaves room for the terminator.
  EXPECT_EQ(boxes[0].text, "\r\nTest Printer\r\n" + std::string(LF_FACESIZE - 1, 'F'));
}

// The box opens at the first page end of the first copy, from the abort loop.
TEST_F(StatusBoxTest, DuringACopyShowsItsPageAndWithCopiesTheCopy) {
  LoadText(Lines(40));
  const std::string pages = std::to_string(PagesPerCopy());
  struct {
    int copies;
    // The copy line appears only when more than one copy is asked for; the page line appears in
    // both cases.
    std::string progress;
  } cases[] = {{1, "\r\nPage 1 of " + pages}, {2, "\r\nPage 1 of " + pages + "\r\nCopy 1 of 2"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.copies);
    ClearRecords();
    appstate.nCopies = c.copies;
    // Posted, not sent: the command waits in the queue until the running job dispatches messages.
    // Sent directly, it would open the box before any copy had started, with no page to show.
    PostMessage(hwnd_, WM_COMMAND, IDM_ABORT, 0);
    win::test::AnswerNextMessageBox(IDOK);
    CmdPrint(hwnd_);
    auto boxes = win::test::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "JOB.TXT\r\nTest Printer\r\nArial" + c.progress);
  }
}

} // namespace
