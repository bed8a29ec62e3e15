// ABORTFUNC: it empties the queue, and goes on only while the copy runs
// unstopped and the platform reports no error.
#include "output/print_job.h"
#include "platform/testing/seams.h"
#include "tests/output/print_fixture.h"

namespace {

using AbortFuncTest = PrintFixture;

// During a copy a set bStopped is a stop request; between copies and while
// the document ends it is the idle value, and the driver may still ask.
TEST_F(AbortFuncTest, GoesOnUnlessStoppedDuringACopyOrHandedAnError) {
  struct {
    BOOL copying;
    BOOL stopped;
    int code;
    BOOL result;
  } cases[] = {
      {TRUE, FALSE, 0, TRUE},         {TRUE, FALSE, SP_OUTOFDISK, FALSE},
      {TRUE, FALSE, SP_ERROR, FALSE}, {TRUE, FALSE, 1, FALSE},
      {TRUE, TRUE, 0, FALSE},         {TRUE, TRUE, SP_USERABORT, FALSE},
      {FALSE, TRUE, 0, TRUE},         {FALSE, TRUE, SP_OUTOFDISK, FALSE},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "copying " << c.copying << " stopped " << c.stopped << " code " << c.code);
    appstate.bCopying = c.copying;
    appstate.bStopped = c.stopped;
    appstate.bJobStopped = FALSE;
    EXPECT_EQ(ABORTFUNC(0, c.code), c.result);
    EXPECT_EQ(appstate.bJobStopped, !c.result) << "a cancelled job takes no further copy";
    // Once cancelled, the job stays cancelled.
    if (!c.result) {
      appstate.bStopped = FALSE;
      EXPECT_FALSE(ABORTFUNC(0, 0));
    }
  }
}

TEST_F(AbortFuncTest, DispatchesWhatIsQueued) {
  appstate.bCopying = TRUE;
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

// Even while the document ends, between copies.
TEST_F(AbortFuncTest, PendingQuitStopsTheJobAndStaysPending) {
  appstate.bCopying = FALSE;
  appstate.bStopped = TRUE;
  PostQuitMessage(0);
  EXPECT_FALSE(ABORTFUNC(0, 0));
  EXPECT_TRUE(appstate.bJobStopped);
  EXPECT_TRUE(QuitWasPosted());
}

} // namespace
