// The Print command: one job of nCopies copies on the default printer, kept
// responsive by ABORTFUNC, watched and stopped through the status box
// (print_status.cpp).
#include "output/print_job.h"

#include "app/app.h"
#include "output/layout.h"
#include "output/printer.h"

static void SetArrowCursor() {
  SetCursor(LoadCursor(0, IDC_ARROW));
}

// The text stays loaded: the user may print it once the printer is back. A
// job that an error ended says so in the same way; only a stop is silent.
// Under "Print failure!" the box says why, as the layer recorded it since
// the command began: the folder or the queue, and the cause.
static void ReportPrintFailure(HWND hwnd) {
  char text[40 + 2 * FILENAME_BYTES];
  char reason[2 * FILENAME_BYTES];
  LoadString(appstate.hInst, IDS_FAILURE, text, 40);
  if (GetFailureText(reason, sizeof reason) > 0) {
    lstrcatn(text, "\r\n", sizeof text);
    lstrcatn(text, reason, sizeof text);
  }
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(hwnd, text, nullptr, MB_ICONEXCLAMATION);
}

// > 0 when the document has started, else the failed escape's result.
static int StartPrintJob(HDC printer) {
  // The paper is the text's background: a white cell under each run would
  // change nothing on the sheet, and in a PDF it would come between the
  // page's words. A coloured background sets its own mode.
  SetBkMode(printer, TRANSPARENT);
  LPCSTR abortProc = reinterpret_cast<LPCSTR>(appstate.lpfnAbortFunc);
  int result = Escape(printer, SETABORTPROC, 0, abortProc, nullptr);
  if (result <= 0)
    return result;
  return Escape(printer, STARTDOC, lstrlen(appstate.szFileName), appstate.szFileName, nullptr);
}

UINT CopiesWanted() {
  return appstate.nCopies > 0 ? static_cast<UINT>(appstate.nCopies) : 0;
}

// hText is read at the start of each copy, so that a new text chosen during a
// copy takes effect at the next one.
static void PrintCurrentText(HDC printer, LPVOID) {
  PrintText(printer, appstate.hText);
}

// nCopies is read before each copy, so the Layout dialog takes effect at the
// next one.
static void PrintCopies(HDC printer, COPYFUNC printCopy, LPVOID data) {
  for (UINT copy = 0; JobStopReason() == STOP_NONE && copy < CopiesWanted(); ++copy) {
    appstate.nPrintCopy = static_cast<int>(copy) + 1;
    printCopy(printer, data);
  }
}

void RunPrintJob(HDC printer, PRINTRESULT *result) {
  RunPrintJobOf(printer, PrintCurrentText, nullptr, result);
}

// A job the user stopped gets no ENDDOC: deleting its context with the
// document still open cancels it, and nothing reaches the printer. Any other
// job ends with ENDDOC, which also tells why a cancelled one failed.
void RunPrintJobOf(HDC printer, COPYFUNC printCopy, LPVOID data, PRINTRESULT *result) {
  StartJob();
  *result = PRINTRESULT{};
  result->nResult = StartPrintJob(printer);
  if (result->nResult > 0) {
    PrintCopies(printer, printCopy, data);
    if (JobStopReason() == STOP_USER) {
      EnterJobState(JOB_STOPPING);
    } else {
      EnterJobState(JOB_ENDING);
      result->nResult = Escape(printer, ENDDOC, 0, nullptr, nullptr);
    }
  }
  result->bUserStop = JobStopReason() == STOP_USER;
  if (result->nResult > 0 && !result->bUserStop)
    GetDocumentDelivery(printer, &result->nPages, result->szWhere, sizeof result->szWhere);
  DeleteDC(printer);
  EnterJobState(JOB_IDLE);
}

// A second job started inside the first one's abort loop would hold the first
// until it ended, so Print only beeps while a job runs.
LRESULT CmdPrint(HWND hwnd) {
  if (JobState() != JOB_IDLE) {
    MessageBeep(0);
    return 0;
  }
  SetCursor(LoadCursor(0, IDC_WAIT));
  SetLastError(0);
  HDC printer = OpenPrinterDC();
  if (printer == 0) {
    ReportPrintFailure(hwnd);
  } else {
    PRINTRESULT result;
    RunPrintJob(printer, &result);
    if (result.nResult <= 0 && !result.bUserStop)
      ReportPrintFailure(hwnd);
  }
  SetArrowCursor();
  return 0;
}

void PrintText(HDC printer, HGLOBAL text) {
  if (printer == 0 || text == 0)
    return;
  appstate.bStopped = FALSE;
  PAGEMETRICS page;
  ReadPageMetrics(printer, &page);
  EnterJobState(JOB_COPYING);
  LAYOUTHEADER header = {.name = DocumentName(), .pageCount = 0, .pixel = 1, .named = 0};
  LayoutText(printer, &page, text, PASS_PRINT, 0, &header);
  EnterJobState(JOB_BETWEEN_COPIES);
  // Only a stop request sets the flag while the copy runs.
  if (appstate.bStopped)
    StopJob(STOP_USER);
  MessageBeep(0);
  appstate.bStopped = TRUE;
}

// Any message may run here, Exit and Close among them. The layer keeps a
// quit pending for the main loop, which ends the program once the job is torn
// down; the job itself stops at once.
static void DispatchPendingMessages() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      appstate.bStopped = TRUE;
      StopJob(STOP_USER);
      return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// bStopped is 1 between copies and while the document ends, when a driver
// may still ask (the CUPS driver does while it submits): only during a copy
// does it mean that the user stopped the job.
BOOL ABORTFUNC(HDC, int code) {
  DispatchPendingMessages();
  if (JobState() == JOB_COPYING && appstate.bStopped)
    StopJob(STOP_USER);
  if (code != 0)
    StopJob(STOP_CANCELLED);
  return JobStopReason() == STOP_NONE;
}
