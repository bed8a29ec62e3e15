// The Print command: one job of nCopies copies on the default printer, kept
// responsive by ABORTFUNC, watched and stopped through the status box.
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
  LPCSTR abortProc = reinterpret_cast<LPCSTR>(appstate.lpfnAbortFunc);
  int result = Escape(printer, SETABORTPROC, 0, abortProc, nullptr);
  if (result <= 0)
    return result;
  return Escape(printer, STARTDOC, lstrlen(appstate.szFileName), appstate.szFileName, nullptr);
}

// A count that is not a positive number prints no copy.
static UINT CopiesWanted() {
  return appstate.nCopies > 0 ? static_cast<UINT>(appstate.nCopies) : 0;
}

// nCopies and hText are read before each copy, so the Layout dialog or a new
// text chosen during a copy take effect at the next one.
static void PrintCopies(HDC printer) {
  for (UINT copy = 0; !appstate.bJobStopped && copy < CopiesWanted(); ++copy) {
    appstate.nPrintCopy = static_cast<int>(copy) + 1;
    PrintText(printer, appstate.hText);
  }
}

// A job the user stopped gets no ENDDOC: deleting its context with the
// document still open cancels it, and nothing reaches the printer. Any other
// job ends with ENDDOC, which also tells why a cancelled one failed.
void RunPrintJob(HDC printer, PRINTRESULT *result) {
  appstate.bPrinting = TRUE;
  appstate.bJobStopped = FALSE;
  appstate.bUserStop = FALSE;
  *result = PRINTRESULT{};
  result->nResult = StartPrintJob(printer);
  if (result->nResult > 0) {
    PrintCopies(printer);
    if (!appstate.bUserStop)
      result->nResult = Escape(printer, ENDDOC, 0, nullptr, nullptr);
  }
  result->bUserStop = appstate.bUserStop;
  if (result->nResult > 0 && !result->bUserStop)
    GetDocumentDelivery(printer, &result->nPages, result->szWhere, sizeof result->szWhere);
  DeleteDC(printer);
  appstate.bPrinting = FALSE;
}

// A second job started inside the first one's abort loop would hold the first
// until it ended, so Print only beeps while a job runs.
LRESULT CmdPrint(HWND hwnd) {
  if (appstate.bPrinting) {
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

// The user, or a quit, ended the job: no further copy, and no failure to
// report.
static void StopByUser() {
  appstate.bJobStopped = TRUE;
  appstate.bUserStop = TRUE;
}

void PrintText(HDC printer, HGLOBAL text) {
  if (printer == 0 || text == 0)
    return;
  appstate.bStopped = FALSE;
  PAGEMETRICS page;
  ReadPageMetrics(printer, &page);
  appstate.bCopying = TRUE;
  LAYOUTHEADER header = {DocumentName(), 0, 1};
  LayoutText(printer, &page, text, LAYOUT_PRINT, 0, &header);
  appstate.bCopying = FALSE;
  // Only a stop request sets the flag while the copy runs.
  if (appstate.bStopped)
    StopByUser();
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
      StopByUser();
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
  if (appstate.bCopying && appstate.bStopped)
    StopByUser();
  if (code != 0)
    appstate.bJobStopped = TRUE;
  return !appstate.bJobStopped;
}

// The current font's face (while the Fonts command runs, the record it
// remembered), or nothing while the table is gone after Exit.
static void CopyCurrentFaceName(char *face) {
  const FONTRECORD *record = CurrentFontRecord();
  face[0] = '\0';
  if (record == nullptr)
    return;
  int n = 0;
  while (n < LF_FACESIZE - 1 && record->lfFaceName[n] != '\0') {
    face[n] = record->lfFaceName[n];
    ++n;
  }
  face[n] = '\0';
}

// How far the copy has got, as lines for the status box: the page being
// printed (its count once known) and, with more than one copy, the copy.
constexpr int PROGRESS_BYTES = 96;
static void FormatProgress(char *out) {
  out[0] = '\0';
  if (!appstate.bCopying)
    return;
  lstrcpyn(out, "\r\n", PROGRESS_BYTES);
  FormatPageOf(out + lstrlen(out), appstate.nPrintPage, appstate.nPrintPages);
  int used = lstrlen(out);
  if (CopiesWanted() > 1)
    wnsprintf(out + used, PROGRESS_BYTES - used, "\r\nCopy %i of %i", appstate.nPrintCopy,
              static_cast<int>(CopiesWanted()));
}

LRESULT CmdStatus(HWND hwnd) {
  // wsprintf writes at most 1024 bytes: the progress goes after what it wrote.
  char text[1024 + 96];
  char caption[40];
  char face[LF_FACESIZE];
  char progress[PROGRESS_BYTES];
  MessageBeep(MB_ICONQUESTION);
  CopyCurrentFaceName(face);
  FormatProgress(progress);
  wnsprintf(text, sizeof text, "%s\r\n%s\r\n%s", appstate.szFileName, PrinterDeviceName(), face);
  lstrcatn(text, progress, sizeof text);
  LoadString(appstate.hInst, IDS_STATUS, caption, sizeof caption);
  if (MessageBox(hwnd, text, caption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    appstate.bStopped = TRUE;
  return 0;
}
