// A print job's state: one value in APPSTATE, read and changed only here.
#include "output/print_job.h"

void StartJob() {
  appstate.Job = {.state = JOB_STARTING, .reason = STOP_NONE};
}

void EnterJobState(JOBSTATE state) {
  appstate.Job.state = state;
}

void StopJob(STOPREASON reason) {
  if (reason == STOP_NONE || appstate.Job.reason == STOP_USER)
    return;
  appstate.Job.reason = reason;
}

JOBSTATE JobState() {
  return appstate.Job.state;
}

STOPREASON JobStopReason() {
  return appstate.Job.reason;
}
