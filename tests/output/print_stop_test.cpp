// Stopping a running job: the status box (Abort or a double-click), the
// next-sheet prompt, Exit and Close. A stopped job starts no further copy and
// is cancelled, never ended. Messages posted before the job are dispatched
// by ABORTFUNC at the first page end, as a user's input would be.
#include <algorithm>

#include "output/print_job.h"
#include "platform/testing/seams.h"
#include "tests/output/print_fixture.h"
#include "text/clipboard_commands.h"

namespace {

using testdrv::CallKind;
using PrintStopTest = PrintFixture;

// Nothing of a stopped job reaches the printer: the document is not ended,
// and the driver dropped it, either at a refused page end or as an abort.
void ExpectCancelled() {
  auto calls = testdrv::Calls();
  EXPECT_EQ(PrintFixture::Count(CallKind::EndDoc), 0);
  EXPECT_EQ(PrintFixture::Count(CallKind::StartDoc), 1);
  bool refused = std::any_of(calls.begin(), calls.end(), [](const auto &c) {
    return c.kind == CallKind::EndPage && c.result <= 0;
  });
  EXPECT_TRUE(refused || PrintFixture::Count(CallKind::AbortDoc) == 1);
  EXPECT_EQ(testdrv::OpenDevices(), 0);
}

struct StatusCase {
  const char *name;
  UINT message;
  WPARAM wParam;
  int answer;
};

class StatusDuringJobTest : public PrintFixture,
                            public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusDuringJobTest, CancelStopsTheJobAndOkLetsItFinish) {
  const StatusCase &c = GetParam();
  LoadText(Lines(40));
  const int pages = PagesPerCopy();
  appstate.nCopies = 3;
  PostMessage(hwnd_, c.message, c.wParam, 0);
  BOOL stoppedWhileShown = TRUE;
  BOOL printingWhileShown = FALSE;
  win::test::OnNextMessageBox([&](HWND box) {
    stoppedWhileShown = appstate.bStopped;
    printingWhileShown = JobState() != JOB_IDLE;
    win::test::EndMessageBox(box, c.answer);
  });
  CmdPrint(hwnd_);

  EXPECT_EQ(stoppedWhileShown, FALSE) << "the box came up while a copy ran";
  EXPECT_EQ(printingWhileShown, TRUE);
  auto boxes = win::test::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Print Status");
  // Opened at the first page end of the first copy.
  EXPECT_EQ(boxes[0].text, "JOB.TXT\r\nTest Printer\r\nArial\r\nPage 1 of " +
                               std::to_string(pages) + "\r\nCopy 1 of 3");
  if (c.answer == IDOK) {
    EXPECT_EQ(JobCalls(), Job(3 * pages));
    EXPECT_EQ(win::test::TakeBeeps(), (std::vector<UINT>{MB_ICONQUESTION, 0, 0, 0}));
  } else {
    ExpectCancelled();
    EXPECT_EQ(Count(CallKind::EndPage), 1) << "the stop takes effect at the page end in progress";
    EXPECT_EQ(win::test::TakeBeeps(), (std::vector<UINT>{MB_ICONQUESTION, 0}));
  }
  EXPECT_EQ(appstate.bStopped, TRUE);
  EXPECT_EQ(JobState(), JOB_IDLE);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, StatusDuringJobTest,
    ::testing::Values(StatusCase{"AbortOk", WM_COMMAND, IDM_ABORT, IDOK},
                      StatusCase{"AbortCancel", WM_COMMAND, IDM_ABORT, IDCANCEL},
                      StatusCase{"DoubleClickOk", WM_LBUTTONDBLCLK, 0, IDOK},
                      StatusCase{"DoubleClickCancel", WM_LBUTTONDBLCLK, 0, IDCANCEL}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrintStopTest, DoubleClickWhileNoCopyRunsDoesNothing) {
  PostMessage(hwnd_, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 20));
  win::test::PumpMessages();
  EXPECT_TRUE(win::test::TakeMessageBoxes().empty());
  EXPECT_TRUE(win::test::TakeBeeps().empty());
}

// The status box opened from inside the next-sheet prompt's own loop: the
// copy stops before its next line.
TEST_F(PrintStopTest, StopDuringTheNextSheetPromptDrawsNoMoreLines) {
  LoadText(Lines(40));
  appstate.bFanfold = FALSE;
  appstate.nCopies = 2;
  size_t drawnBeforePrompt = 0;
  win::test::OnNextMessageBox([&](HWND prompt) {
    drawnBeforePrompt = DrawnTexts().size();
    win::test::AnswerNextMessageBox(IDCANCEL);
    SendMessage(hwnd_, WM_COMMAND, IDM_ABORT, 0);
    win::test::EndMessageBox(prompt, IDOK);
  });
  CmdPrint(hwnd_);

  EXPECT_GT(drawnBeforePrompt, 0u);
  EXPECT_EQ(DrawnTexts().size(), drawnBeforePrompt);
  ExpectCancelled();
  EXPECT_EQ(win::test::TakeBeeps(), (std::vector<UINT>{MB_ICONHAND, MB_ICONQUESTION, 0}));
}

// Exit and Close free the font table (and Exit while capturing, the text)
// while the copy holds them; the job is torn down, then the program quits.
struct QuitCase {
  const char *name;
  UINT message;
  WPARAM wParam;
  bool capture;
};

class QuitDuringJobTest : public PrintFixture, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitDuringJobTest, CancelsTheJobThenQuits) {
  const QuitCase &c = GetParam();
  win::test::UseSubstituteClipboard(true);
  if (c.capture) {
    win::test::SetClipboardBytes(Lines(40, "Captured"));
    CmdCapture(hwnd_);
    win::test::PumpMessages();
    ASSERT_NE(appstate.hText, 0u);
  } else {
    LoadText(Lines(40));
  }
  appstate.nCopies = 3;
  PostMessage(hwnd_, c.message, c.wParam, 0);
  CmdPrint(hwnd_);

  ExpectCancelled();
  EXPECT_EQ(win::test::TakeBeeps(), EndBeeps(1));
  EXPECT_EQ(appstate.FONTTABLE, nullptr);
  EXPECT_EQ(JobState(), JOB_IDLE);
  if (c.capture) {
    EXPECT_EQ(appstate.hText, 0u);
  }
  if (c.message == WM_CLOSE) {
    EXPECT_FALSE(IsWindow(hwnd_));
  }
  EXPECT_TRUE(QuitWasPosted());
  win::test::UseSubstituteClipboard(false);
}

INSTANTIATE_TEST_SUITE_P(Paths, QuitDuringJobTest,
                         ::testing::Values(QuitCase{"Exit", WM_COMMAND, IDM_EXIT, false},
                                           QuitCase{"ExitWhileCapturing", WM_COMMAND, IDM_EXIT,
                                                    true},
                                           QuitCase{"Close", WM_CLOSE, 0, false},
                                           QuitCase{"CloseWhileCapturing", WM_CLOSE, 0, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
