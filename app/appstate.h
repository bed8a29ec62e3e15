// The program-wide state: one record, created zeroed at start, filled while
// the main window is created.
#pragma once

#include "output/page_selection.h"
#include "platform/api.h"

// A font record: the platform's LOGFONT layout, with lfHeight and lfWidth in
// points instead of logical units.
using FONTRECORD = LOGFONT;

constexpr int FONTTABLE_RECORDS = 100;
constexpr UINT FONTTABLE_BYTES = 5000;

// Room for any path the platform allows, and for printer queue names.
constexpr int FILENAME_BYTES = 4096;
constexpr int DEVICE_BYTES = 512;

// The style that the escape sequences of a text (ANSI SGR) set for what
// follows them, until a reset or the end of the line: the STYLE_* bits and
// the colours they ask for, as a terminal shows them.
struct TEXTSTYLE {
  BYTE bFlags;
  COLORREF crFore; // with STYLE_FORE
  COLORREF crBack; // with STYLE_BACK
  bool operator==(const TEXTSTYLE &) const = default;
};
constexpr BYTE STYLE_BOLD = 0x01;
constexpr BYTE STYLE_ITALIC = 0x02;
constexpr BYTE STYLE_UNDERLINE = 0x04;
constexpr BYTE STYLE_REVERSE = 0x08;
constexpr BYTE STYLE_FORE = 0x10;
constexpr BYTE STYLE_BACK = 0x20;

// Where a pass of the layout engine stands in the text: the next line start
// (or the rest of a line that was cut), the place of the next piece, and the
// page. A zeroed record is a pass not yet begun. The preview keeps one
// between the slices of its page count, and one for the start of each page.
struct SCANPOS {
  DWORD dwPos;
  long long y;
  int nCol;
  int nColOffset;
  int nPage;         // the page being laid out, from 1; 0 before the pass begins
  int nPending;      // full pages that end only if more text follows
  BOOL bHeaderDrawn; // the current page has its header
  BOOL bDone;
  DWORD dwLineStart; // where the source line of the next piece began
  int nLine;         // that line's number, from 1
  BOOL bColumnFed; // a form feed began the current column, and nothing followed it yet
  TEXTSTYLE Style; // the style at dwPos, which a cut line carries over
};

// The start of every page that the preview's count has passed, page 1 first,
// in a block of global memory that grows as the count goes on.
struct PAGEINDEX {
  HGLOBAL hStarts;
  int nStarts;
};

// What the preview showed at its last paint, so that the idle count redraws
// it only when that would change.
struct PREVIEWVIEW {
  int nPage;     // the page the preview is to show
  BOOL bReached; // and whether the count has reached it
  int nNamed;    // the page its header or label names
  int nPages;    // the count they show (0: not known, or not shown)
  BOOL bLabel;   // the "Page N of M" label is drawn
};

// The source lines of a text, counted once and grown with it as capture
// appends: the line numbers' gutter is as wide as the last number.
struct LINECOUNT {
  HGLOBAL hText;
  DWORD dwSize; // the block size counted
  DWORD dwNuls; // line ends before its terminator
};

// Where a print job stands. One job at a time, run inside the Print command.
enum JOBSTATE {
  JOB_IDLE,           // no job is open
  JOB_STARTING,       // the abort procedure is set and the document started
  JOB_COPYING,        // a copy is being laid out: bStopped 1 then means a stop request
  JOB_BETWEEN_COPIES, // a copy has ended and the next has not begun
  JOB_ENDING,         // the document ends (ENDDOC); the driver may still ask to go on
  JOB_STOPPING,       // the user stopped it: the context goes with the document still open
};

// Why a job stopped before its last copy; once it has a reason, no further
// copy starts.
enum STOPREASON {
  STOP_NONE,
  STOP_USER,      // the status box, Exit or Close: no ENDDOC, and no failure to report
  STOP_CANCELLED, // the driver or its spool handed the abort procedure an error
};

// The job's own state, read and changed only through the functions of
// output/print_job.h.
struct PRINTJOB {
  JOBSTATE state;
  STOPREASON reason;
};

// The preview's own state: the page count, found at idle time, with the
// start of each page it has passed; what it counts for; and the page shown.
struct PREVIEWSTATE {
  SCANPOS Count;
  // The fingerprint of the settings, font and printer that Count is for
  // (0: no count begun), and the text: its block and the size counted.
  unsigned long long qwCountFor;
  HGLOBAL hCountText;
  DWORD dwCountSize;
  PAGEINDEX Index;
  int nPage;  // the page shown, from 1 (0: none yet)
  int nGoal;  // the page moved to; the preview shows it once the count gets there
  int nWheel; // wheel turns short of a whole step
  PREVIEWVIEW Shown;
};

struct APPSTATE {
  // Handles and environment.
  HINSTANCE hInst;
  HMENU hMenu;
  HGLOBAL hText;
  HLOCAL hFontTable;
  HWND hwndNextViewer;
  HMODULE hDriver;
  RECT rcClient;

  // Text buffers.
  char szDevice[DEVICE_BYTES];
  char szFileName[FILENAME_BYTES];

  // Modes and flags.
  BOOL bCapture;
  BOOL bHelpMode;
  BOOL bStopped;  // 0 only while a print copy runs and no one has asked it to stop
  BOOL bClipText; // the text was made by Paste or capture, not read from a file

  // Settings.
  BOOL bFanfold;
  int nCopies;
  int nSpacing;
  int nColumns;
  int nLeft;
  int nRight;
  int nTop;
  int nBottom;
  BOOL bHeader; // a header line with the name and "Page N of M" on every page
  int nNumbers; // line numbers on every nth source line; 0 for none

  // Fonts: the table stays locked for the life of the window.
  FONTRECORD *FONTTABLE;
  WORD nCurFont;

  // Callback addresses handed to the platform.
  DLGPROC lpfnOpenDlgProc;
  DLGPROC lpfnPageDlgProc;
  DLGPROC lpfnFontDlgProc;
  DLGPROC lpfnTypeDlgProc;
  DLGPROC lpfnScaleDlgProc;
  FONTENUMPROC lpfnFontFunc;
  ABORTPROC lpfnAbortFunc;
  DLGPROC lpfnRangeDlgProc;

  // Working copies of the dialogs, set when each opens; only OK commits them.
  int nPageLeft;
  int nPageRight;
  int nPageTop;
  int nPageBottom;
  int nPageCopies;
  int nPageColumns;
  int nPageSpacing;
  BOOL bPageHeader;
  int nPageNumbers;
  int nRangeFrom;
  int nRangeTo;
  WORD nFaceSel;
  WORD nStyleSel;
  short nScaleHeight;

  // Fonts command: while bFontsBusy is set, nCurFont is a fill count or a
  // list index; the current font is then SavedFont, the record that was
  // current when the command began (nSavedFont was its index).
  BOOL bFontsBusy;
  WORD nSavedFont;
  FONTRECORD SavedFont;

  // Print job: its state, and how far it has got.
  PRINTJOB Job;
  int nPrintCopy;  // the copy being printed, from 1
  int nPrintPage;  // its page being printed, from 1
  int nPrintPages; // its pages, once counted (0 before)
  BOOL bNoStatus;  // no status box can open (printing from the command line)
  // The pages the job prints (no range: all). With bPagesToLast a page past
  // the end reads as the last page, as Print Pages asks; else it is skipped.
  PAGESELECTION PrintPages;
  BOOL bPagesToLast;
  // The settings of this run's printer contexts over the driver's own
  // (dmFields 0: none); set by the command line, never saved.
  DEVMODE PrinterMode;

  PREVIEWSTATE Preview;
  LINECOUNT Lines;
};

extern APPSTATE appstate;

// The current font record: FONTTABLE[nCurFont], or SavedFont while the Fonts
// command runs, so that the preview and a print copy keep the font they had;
// nullptr when there is none (no table, or nCurFont names no record).
const FONTRECORD *CurrentFontRecord();
