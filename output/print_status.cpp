// The status box: what is printing and how far it has got, with Cancel to
// stop the job.
#include "app/app.h"
#include "output/layout.h"
#include "output/print_job.h"
#include "output/printer.h"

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
  if (JobState() != JOB_COPYING)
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
