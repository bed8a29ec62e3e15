// The job's state: one phase and one reason to stop, changed only through
// StartJob, EnterJobState and StopJob.
#include "output/print_job.h"
#include "platform/testing/seams.h"
#include "tests/output/print_fixture.h"

namespace {

using JobStateTest = PrintFixture;

// A user's stop means no ENDDOC and nothing to report, so nothing that comes
// after it turns it back into a cancel; a cancel becomes a user's stop when
// the user stops the job too.
TEST_F(JobStateTest, AStopKeepsItsReasonAndAUserStopOutranksACancel) {
  struct {
    STOPREASON first;
    STOPREASON then;
    STOPREASON reason;
  } cases[] = {
      {STOP_USER, STOP_CANCELLED, STOP_USER},
      {STOP_CANCELLED, STOP_USER, STOP_USER},
      {STOP_CANCELLED, STOP_CANCELLED, STOP_CANCELLED},
      {STOP_CANCELLED, STOP_NONE, STOP_CANCELLED},
      {STOP_NONE, STOP_NONE, STOP_NONE},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.then);
    StartJob();
    EXPECT_EQ(JobState(), JOB_STARTING);
    EXPECT_EQ(JobStopReason(), STOP_NONE);
    StopJob(c.first);
    StopJob(c.then);
    EXPECT_EQ(JobStopReason(), c.reason);
    EXPECT_EQ(JobState(), JOB_STARTING) << "a stop does not move the job on by itself";
  }
}

// The command line asks after the job how it ended.
TEST_F(JobStateTest, AClosedJobKeepsItsReasonUntilTheNextJobStarts) {
  LoadText(Lines(40));
  PostMessage(hwnd_, WM_COMMAND, IDM_ABORT, 0);
  win::test::AnswerNextMessageBox(IDCANCEL);
  CmdPrint(hwnd_);
  EXPECT_EQ(JobState(), JOB_IDLE);
  EXPECT_EQ(JobStopReason(), STOP_USER);

  ClearRecords();
  CmdPrint(hwnd_);
  EXPECT_EQ(JobState(), JOB_IDLE);
  EXPECT_EQ(JobStopReason(), STOP_NONE);
}

} // namespace
