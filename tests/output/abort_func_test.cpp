// ABORTFUNC: it empties the queue, and goes on only while the copy runs
// unstopped and the platform reports no error.
#include "output/print_job.h"
#include "platform/testing/seams.h"
#include "tests/output/print_fixture.h"

namespace {

using AbortFuncTest = PrintFixture;

TEST_F(AbortFuncTest, GoesOnOnlyWhileRunningWithoutAnError) {
  struct {
    BOOL stopped;
    int code;
    BOOL result;
  } cases[] = {
      {FALSE, 0, TRUE}, {FALSE, SP_OUTOFDISK, FALSE}, {FALSE, SP_ERROR, FALSE}, {FALSE, 1, FALSE},
      {TRUE, 0, FALSE}, {TRUE, SP_USERABORT, FALSE},
  };
  for (const auto &c : cases) {
    appstate.bStopped = c.stopped;
    appstate.bJobStopped = FALSE;
    EXPECT_EQ(ABORTFUNC(0, c.code), c.result) << "stopped " << c.stopped << " code " << c.code;
    EXPECT_EQ(appstate.bJobStopped, !c.result) << "a cancelled job takes no further copy";
  }
}

TEST_F(AbortFuncTest, DispatchesWhatIsQueued) {
  appstate.bStopped = FALSE;
  PostMessage(hwnd_, WM_COMMAND, IDM_ABOUT, 0);
  win::test::AnswerNextMessageBox(IDOK);
  EXPECT_TRUE(ABORTFUNC(0, 0));
  auto boxes = win::test::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "About Korvanel");
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(AbortFuncTest, PendingQuitStopsTheJobAndStaysPending) {
  appstate.bStopped = FALSE;
  PostQuitMessage(0);
  EXPECT_FALSE(ABORTFUNC(0, 0));
  EXPECT_TRUE(appstate.bStopped);
  EXPECT_TRUE(QuitWasPosted());
}

} // namespace
