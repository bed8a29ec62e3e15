// The Print command, one copy, the abort callback, the job's state and the
// status box.
#pragma once

#include "app/appstate.h"

// How one job on an open printer ended. nResult > 0: it printed nPages,
// delivered to szWhere (both empty when the driver cannot say). Otherwise
// the failed escape's result; bUserStop tells a stop by the user (the status
// box, Exit, Close) from an error.
struct PRINTRESULT {
  int nResult;
  BOOL bUserStop;
  int nPages;
  char szWhere[FILENAME_BYTES];
};

LRESULT CmdPrint(HWND hwnd);
// Runs the job of nCopies copies of hText, named szFileName, on printer,
// which it deletes.
void RunPrintJob(HDC printer, PRINTRESULT *result);
// What one copy of a job prints (several texts one after the other, say).
using COPYFUNC = void (*)(HDC printer, LPVOID data);
// The same job, with printCopy(printer, data) as each copy.
void RunPrintJobOf(HDC printer, COPYFUNC printCopy, LPVOID data, PRINTRESULT *result);
// One copy of the running job.
void PrintText(HDC printer, HGLOBAL text);
BOOL ABORTFUNC(HDC printer, int code);
// The copies a job prints: nCopies, or none for a count that is not positive.
UINT CopiesWanted();

// The job's state (job_state.cpp). StartJob opens a job with no stop
// reason; EnterJobState moves it on; JOB_IDLE closes it, and the reason it
// stopped for stays until the next job starts. StopJob gives it a reason
// to take no further copy: a stop by the user outranks a cancel, as it
// means no ENDDOC and nothing to report.
void StartJob();
void EnterJobState(JOBSTATE state);
void StopJob(STOPREASON reason);
JOBSTATE JobState();
STOPREASON JobStopReason();

// The status box (print_status.cpp).
LRESULT CmdStatus(HWND hwnd);
