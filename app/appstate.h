// The program-wide state: one record, created zeroed at start, filled while
// the main window is created.
#pragma once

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
// between the slices of its page count.
struct SCANPOS {
  DWORD dwPos;
  long long y;
  int nCol;
  int nColOffset;
  int nPage;         // the page being laid out, from 1; 0 before the pass begins
  int nPending;      // full pages that end only if more text follows
  BOOL bHeaderDrawn; // the current page has its header
  BOOL bDone;
  BOOL bColumnFed; // a form feed began the current column, and nothing followed it yet
  TEXTSTYLE Style; // the style at dwPos, which a cut line carries over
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

// The preview's own state: the page count that its header shows, found at
// idle time, and what it counts for.
struct PREVIEWSTATE {
  SCANPOS Count;
  // The fingerprint of the text, settings, font and printer that Count is
  // for (0: no count begun).
  unsigned long long qwCountFor;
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

  // Working copies of the dialogs, set when each opens; only OK commits them.
  int nPageLeft;
  int nPageRight;
  int nPageTop;
  int nPageBottom;
  int nPageCopies;
  int nPageColumns;
  int nPageSpacing;
  BOOL bPageHeader;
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

  PREVIEWSTATE Preview;
};

extern APPSTATE appstate;

// The current font record: FONTTABLE[nCurFont], or SavedFont while the Fonts
// command runs, so that the preview and a print copy keep the font they had;
// nullptr when there is none (no table, or nCurFont names no record).
const FONTRECORD *CurrentFontRecord();
