// A print run's own settings. The profile's values are replaced in APPSTATE
// alone: --print writes no profile, so they last as long as the run.
#include "app/run_settings.h"

#include <cstdio>

#include "fonts/fixed_face.h"
#include "output/printer.h"

namespace {

// The generic families a face that is not installed falls back on, this and
// FIXED_MODERN: two that differ, so that a name only counts as resolved when
// both give one face.
constexpr BYTE SWISS_VARIABLE = 0x22;
// Any size will do to see which face a name realises as.
constexpr int PROBE_HEIGHT = 100;
// Where the list of the printer's faces wraps on stderr.
constexpr int LIST_COLUMNS = 78;

FONTRECORD *RunFont() {
  if (appstate.FONTTABLE == nullptr || appstate.nCurFont >= FONTTABLE_RECORDS)
    return nullptr;
  return &appstate.FONTTABLE[appstate.nCurFont];
}

struct FACESEARCH {
  LPCSTR lpWanted;
  char szFound[LF_FACESIZE];
};

// Stops at the printer's face of that name, in any case.
int FINDFACEFUNC(const LOGFONT *font, const TEXTMETRIC *, int, LPVOID data) {
  FACESEARCH *search = static_cast<FACESEARCH *>(data);
  if (lstrcmpi(font->lfFaceName, search->lpWanted) != 0)
    return 1;
  lstrcpyn(search->szFound, font->lfFaceName, LF_FACESIZE);
  return 0;
}

// The printer's own spelling of face, when it is one of its faces.
BOOL FindPrinterFace(HDC printer, LPCSTR face, LPSTR found) {
  FACESEARCH search = {face, ""};
  EnumFonts(printer, nullptr, FINDFACEFUNC, &search);
  if (search.szFound[0] == '\0')
    return FALSE;
  lstrcpyn(found, search.szFound, LF_FACESIZE);
  return TRUE;
}

// The face the printer realises for the name with this generic family, which
// only decides it when the name resolves to no face at all.
BOOL RealizedFace(HDC printer, LPCSTR face, BYTE pitchAndFamily, LPSTR realized) {
  LOGFONT lf{};
  lf.lfHeight = PROBE_HEIGHT;
  lf.lfWeight = FW_NORMAL;
  lf.lfPitchAndFamily = pitchAndFamily;
  lstrcpyn(lf.lfFaceName, face, LF_FACESIZE);
  HFONT font = CreateFontIndirect(&lf);
  if (!font)
    return FALSE;
  HGDIOBJ earlier = SelectObject(printer, font);
  BOOL bRealized = earlier != 0 && GetTextFace(printer, LF_FACESIZE, realized) > 0;
  if (earlier != 0)
    SelectObject(printer, earlier);
  DeleteObject(font);
  return bRealized;
}

// A face of the printer's list, or a name that the printer resolves to one
// of them as it resolves the profile's typeface (Arial, Courier New), into
// found; FALSE when the name is none of them and resolves to none.
BOOL ResolveFace(HDC printer, LPCSTR face, LPSTR found) {
  if (FindPrinterFace(printer, face, found))
    return TRUE;
  char first[LF_FACESIZE];
  char second[LF_FACESIZE];
  if (!RealizedFace(printer, face, SWISS_VARIABLE, first) ||
      !RealizedFace(printer, face, FIXED_MODERN, second))
    return FALSE;
  return lstrcmpi(first, second) == 0 && FindPrinterFace(printer, first, found);
}

struct FACELIST {
  int nColumn;
  BOOL bFirst;
  char szLast[LF_FACESIZE]; // the styles of one face come one after another
};

// Writes the printer's faces on stderr, wrapped, each once.
int LISTFACEFUNC(const LOGFONT *font, const TEXTMETRIC *, int, LPVOID data) {
  FACELIST *list = static_cast<FACELIST *>(data);
  if (lstrcmpi(list->szLast, font->lfFaceName) == 0)
    return 1;
  lstrcpyn(list->szLast, font->lfFaceName, LF_FACESIZE);
  int length = lstrlen(font->lfFaceName);
  if (!list->bFirst && list->nColumn + 2 + length > LIST_COLUMNS) {
    std::fputs(",\n  ", stderr);
    list->nColumn = 2;
  } else if (!list->bFirst) {
    std::fputs(", ", stderr);
    list->nColumn += 2;
  }
  std::fputs(font->lfFaceName, stderr);
  list->nColumn += length;
  list->bFirst = FALSE;
  return 1;
}

BOOL CheckFace(HDC printer, const RUNSETTINGS *run) {
  if (!(run->dwFields & RUN_FACE))
    return TRUE;
  char face[LF_FACESIZE];
  if (ResolveFace(printer, run->lpFace, face)) {
    if (FONTRECORD *font = RunFont())
      lstrcpyn(font->lfFaceName, face, LF_FACESIZE);
    return TRUE;
  }
  std::fprintf(stderr,
               "korvanel: --font: '%s' is none of the faces of the printer \"%s\", and resolves "
               "to none of them; they are:\n",
               run->lpFace, PrinterDeviceName());
  FACELIST list = {2, TRUE, ""};
  std::fputs("  ", stderr);
  EnumFonts(printer, nullptr, LISTFACEFUNC, &list);
  std::fputs("\n", stderr);
  return FALSE;
}

struct MARGINSIDE {
  LPCSTR szName;
  LPCSTR szDimension;
  BOOL bAcross; // measured across the paper (its width)
};
constexpr MARGINSIDE MARGINSIDES[MARGIN_COUNT] = {
    {"left", "width", TRUE},
    {"right", "width", TRUE},
    {"top", "height", FALSE},
    {"bottom", "height", FALSE},
};

// Each margin at most half the paper, in the orientation it prints in, as
// the layout will place it: in whole device pixels.
BOOL CheckMargins(HDC printer, const RUNSETTINGS *run) {
  if (!(run->dwFields & RUN_MARGINS))
    return TRUE;
  POINT paper;
  if (Escape(printer, GETPHYSPAGESIZE, 0, nullptr, &paper) <= 0)
    return TRUE; // a printer that cannot say lays out what it gets
  for (int i = 0; i < MARGIN_COUNT; ++i) {
    const MARGINSIDE &side = MARGINSIDES[i];
    int margin = run->nMargins[i];
    if (margin == MARGIN_KEPT)
      continue;
    long long dpi = GetDeviceCaps(printer, side.bAcross ? LOGPIXELSX : LOGPIXELSY);
    long long length = side.bAcross ? paper.x : paper.y;
    if (dpi <= 0 || 2 * (margin * dpi / 1000) <= length)
      continue;
    int half = static_cast<int>(length * 1000 / dpi / 2);
    char given[24];
    char allowed[24];
    FormatInches(given, margin);
    FormatInches(allowed, half);
    std::fprintf(stderr,
                 "korvanel: --margins: the %s margin, %s, is more than half the paper's %s: at "
                 "most %s (%d mm) on the paper of \"%s\"\n",
                 side.szName, given, side.szDimension, allowed, (half * 254 + 5000) / 10000,
                 PrinterDeviceName());
    return FALSE;
  }
  return TRUE;
}

// Which option asked for the setting that the driver refused.
void ReportRefusedMode(DWORD field, const DEVMODE *mode) {
  LPCSTR printer = PrinterDeviceName();
  switch (field) {
  case DM_OUTPUT:
    std::fprintf(stderr,
                 "korvanel: -o: the printer \"%s\" writes no file; -o goes with the PDF printer "
                 "(--printer=PDF)\n",
                 printer);
    break;
  case DM_PAPERSIZE:
    std::fprintf(stderr, "korvanel: --paper=%s: the printer \"%s\" has no such paper\n",
                 PaperCodeName(mode->dmPaperSize), printer);
    break;
  case DM_ORIENTATION:
    std::fprintf(stderr, "korvanel: --%s: the printer \"%s\" cannot print so\n",
                 mode->dmOrientation == DMORIENT_LANDSCAPE ? "landscape" : "portrait", printer);
    break;
  default:
    std::fprintf(stderr,
                 "korvanel: the printer \"%s\" does not take --paper, --landscape or --portrait "
                 "and -o together\n",
                 printer);
    break;
  }
}

// In the order they are looked at when the driver refuses some of them.
constexpr DWORD MODEFIELDS[] = {DM_OUTPUT, DM_PAPERSIZE, DM_ORIENTATION};

// TRUE when the printer opens without the run's settings but not with them:
// then it refused one of them, which is named.
BOOL ModeRefused(const DEVMODE *mode) {
  if (mode->dmFields == 0)
    return FALSE;
  HDC plain = OpenPrinterDCWith(nullptr);
  if (plain == 0)
    return FALSE;
  DeleteDC(plain);
  for (DWORD field : MODEFIELDS) {
    if (!(mode->dmFields & field))
      continue;
    DEVMODE one = *mode;
    one.dmFields = field;
    HDC printer = OpenPrinterDCWith(&one);
    if (printer == 0) {
      ReportRefusedMode(field, mode);
      return TRUE;
    }
    DeleteDC(printer);
  }
  ReportRefusedMode(0, mode);
  return TRUE;
}

} // namespace

void ApplyRunSettings(const RUNSETTINGS *run) {
  if (run->dwFields & RUN_COLUMNS)
    appstate.nColumns = run->nColumns;
  if (run->dwFields & RUN_SPACING)
    appstate.nSpacing = run->nSpacing;
  if (run->dwFields & RUN_HEADER)
    appstate.bHeader = run->bHeader;
  if (run->dwFields & RUN_NUMBERS)
    appstate.nNumbers = run->nNumbers;
  if (run->dwFields & RUN_MARGINS) {
    int *margins[MARGIN_COUNT] = {&appstate.nLeft, &appstate.nRight, &appstate.nTop,
                                  &appstate.nBottom};
    for (int i = 0; i < MARGIN_COUNT; ++i) {
      if (run->nMargins[i] != MARGIN_KEPT)
        *margins[i] = run->nMargins[i];
    }
  }
  if (run->dwFields & RUN_PAGES)
    appstate.PrintPages = run->Pages;
  FONTRECORD *font = RunFont();
  if (font != nullptr && (run->dwFields & RUN_SIZE)) {
    // A size is the whole size: a saved width would stretch it.
    font->lfHeight = static_cast<std::int16_t>(run->nSize);
    font->lfWidth = 0;
  }
  if (font != nullptr && (run->dwFields & RUN_FACE))
    lstrcpyn(font->lfFaceName, run->lpFace, LF_FACESIZE);
  appstate.PrinterMode = run->Mode;
}

BOOL CheckRunSettings(const RUNSETTINGS *run) {
  if (!(run->dwFields & (RUN_FACE | RUN_MARGINS)) && run->Mode.dmFields == 0)
    return TRUE;
  // A queue prints on paper: that needs no print server to tell.
  if ((run->Mode.dmFields & DM_OUTPUT) && lstrcmpi(PrinterDriverName(), "CUPS") == 0) {
    ReportRefusedMode(DM_OUTPUT, &run->Mode);
    return FALSE;
  }
  HDC printer = OpenPrinterDC();
  if (printer == 0)
    return !ModeRefused(&appstate.PrinterMode);
  BOOL bFine = CheckFace(printer, run) && CheckMargins(printer, run);
  DeleteDC(printer);
  return bFine;
}
