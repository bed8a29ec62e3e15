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
    JOBSTATE state;
    BOOL stopped;
    int code;
    BOOL result;
  } cases[] = {
      {JOB_COPYING, FALSE, 0, TRUE},         {JOB_COPYING, FALSE, SP_OUTOFDISK, FALSE},
      {JOB_COPYING, FALSE, SP_ERROR, FALSE}, {JOB_COPYING, FALSE, 1, FALSE},
      {JOB_COPYING, TRUE, 0, FALSE},         {JOB_COPYING, TRUE, SP_USERABORT, FALSE},
      {JOB_BETWEEN_COPIES, TRUE, 0, TRUE},   {JOB_BETWEEN_COPIES, TRUE, SP_OUTOFDISK, FALSE},
      {JOB_ENDING, TRUE, 0, TRUE},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "state " << c.state << " stopped " << c.stopped << " code " << c.code);
    StartJob();
    EnterJobState(c.state);
    appstate.bStopped = c.stopped;
    EXPECT_EQ(ABORTFUNC(0, c.code), c.result);
    EXPECT_EQ(JobStopReason() != STOP_NONE, !c.result) << "a cancelled job takes no further copy";
    // Once cancelled, the job stays cancelled.
    if (!c.result) {
      appstate.bStopped = FALSE;
      EXPECT_FALSE(ABORTFUNC(0, 0));
    }
  }
}

TEST_F(AbortFuncTest, DispatchesWhatIsQueued) {
  StartJob();
  EnterJobState(JOB_COPYING);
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
  StartJob();
  EnterJobState(JOB_BETWEEN_COPIES);
  appstate.bStopped = TRUE;
  PostQuitMessage(0);
  EXPECT_FALSE(ABORTFUNC(0, 0));
  EXPECT_NE(JobStopReason(), STOP_NONE);
  EXPECT_TRUE(QuitWasPosted());
}

} // namespace
