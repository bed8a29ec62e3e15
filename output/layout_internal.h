// What the files of the layout engine share: one run of the engine, the
// place of the next piece, and the calls each file makes of the others.
// Private to the engine: layout.cpp, line_fit.cpp, line_order.cpp,
// page_header.cpp, line_numbers.cpp, page_index.cpp, form_feed.cpp and
// styled_piece.cpp.
#pragma once

#include <climits>
#include <cstring>
#include <vector>

#include "output/layout.h"
#include "output/text_styles.h"

// The reading order of the source line being laid out. A right-to-left line
// is set flush right in its column; where it breaks stays as it is.
struct LINEORDER {
  BOOL rightToLeft;
  UINT earlierAlign;
};

// The fonts of the styles that a run draws in: bold, italic and underline,
// each on or off; made when first needed, and kept for the run.
constexpr int STYLE_FONTS = 8;
// The print colours of the last few styles drawn: a line has a handful.
constexpr int STYLE_COLORS = 8;
struct STYLECOLORS {
  TEXTSTYLE style;
  PRINTCOLORS colors;
};

// A run's styled text: its style fonts, the style where the next piece
// begins, and the last piece fitted, when it was styled, as it is drawn.
struct STYLEWORK {
  LOGFONT base; // the run's own font, as realised
  HFONT fonts[STYLE_FONTS];
  LONG tabStep; // the run's tab stops, every eight average widths
  TEXTSTYLE state;
  BOOL styled;             // the last piece fitted is drawn from here
  STYLEDTEXT text;         // its text, decoded
  std::vector<int> xAfter; // the x after each byte of its text that fits
  DWORD cleanDrawn;        // bytes of text.clean that the piece draws
  STYLECOLORS colors[STYLE_COLORS];
  int nColors;   // entries of colors in use
  int nextColor; // the entry a new style takes: the oldest
};

// One run of the engine: what it reads once, and what it owns.
struct LAYOUTRUN {
  HDC target;
  LAYOUTPASS pass;
  HFONT font;
  HGDIOBJ earlierFont;
  long long lineHeight;
  long long vertRes;
  int leftPx;
  int rightPx;
  int topPx;
  int bodyTop; // where each column's first line goes: below the header, if any
  int bottomPx;
  int horzRes;
  int logPixelsY;
  int colWidth;
  int available; // width of a line inside a column; may be negative
  const char *text;
  DWORD size;                 // bytes in the block, its terminating NUL included
  const LAYOUTHEADER *header; // null when no header is drawn
  LINEORDER order;
  PAGEINDEX *index;           // a count that keeps each page's start, or null
  const PAGESELECTION *pages; // the pages a print run draws; null for all
  int numbers;                // every nth source line is numbered; 0 for none
  int gutter;                 // the numbers' room at the left of each column
  int numberGap;              // between a number and its line
  HDC widthsFrom;             // a preview's printer, whose fonts' widths its fonts take
  STYLEWORK *styles;          // shared with the run that counts the pages first
};

// Where the next piece goes.
struct CURSOR {
  long long y;
  int col;
  int colOffset;
  BOOL fed; // a form feed began the column, and no line followed yet
};

// A piece of a line: len bytes drawn, then skip bytes passed over (the space
// of a cut, or the NUL or form feed that ends the line's part).
struct PIECE {
  DWORD len;
  DWORD skip;
};

// What is known of the part of a line being laid out: no NUL or form feed
// lies before clear and, once found, end is where the first is (or the
// block's end, for a block that came without its terminator).
struct LINESCAN {
  DWORD clear;
  DWORD end;
  bool found;
};

inline int ClampToInt(long long value) {
  if (value < INT_MIN)
    return INT_MIN;
  if (value > INT_MAX)
    return INT_MAX;
  return static_cast<int>(value);
}

inline std::int16_t ClampToShort(long long value) {
  if (value < INT16_MIN)
    return INT16_MIN;
  if (value > INT16_MAX)
    return INT16_MAX;
  return static_cast<std::int16_t>(value);
}

// Bytes of a line measured at first when fitting a piece; more as it needs.
constexpr DWORD FIRST_MEASURE = 256;

// Where the cut-back rule may break a line: a space or a tab.
inline bool IsBreak(char c) {
  return c == ' ' || c == '\t';
}

// Fitting a line (line_fit.cpp).
// Bytes of the line from pos, but no more than want. The search for the NUL
// goes only as far as a piece needs, so a long line costs what its pieces do.
DWORD LineBytes(const LAYOUTRUN *run, LINESCAN *line, DWORD pos, DWORD want);
// The width of count bytes of text in the target's font; 0 for none, or
// when they cannot be measured.
int TextWidth(const LAYOUTRUN *run, const char *text, int count);
// Bytes of a run without tabs that fit in room.
DWORD FitRun(const LAYOUTRUN *run, const char *text, DWORD count, int room);
// The next piece of the line from pos, by the cut-back rule.
PIECE FitPiece(const LAYOUTRUN *run, LINESCAN *line, DWORD pos);

// The reading order of a line (line_order.cpp).
void BeginLineOrder(LAYOUTRUN *run);
// Tells the target which source line the pieces come from when a line
// starts at pos, and learns how that line reads.
void NameSourceLine(LAYOUTRUN *run, DWORD pos);
void EndLineOrder(LAYOUTRUN *run);
// Draws a piece at the cursor, in the order of its line.
void DrawPiece(const LAYOUTRUN *run, const CURSOR *cursor, const char *piece, DWORD len);

// Names the source line that a scan resumed inside a line is in.
void ResumeSourceLine(LAYOUTRUN *run, const SCANPOS *scan);

// The page header (page_header.cpp).
void DrawHeader(const LAYOUTRUN *run, int page);

// Line numbers (line_numbers.cpp).
// Reads the setting and, when it is on, makes room for the widest number.
void BeginLineNumbers(LAYOUTRUN *run, HGLOBAL text);
// TRUE when the piece at pos starts a source line whose number is drawn.
BOOL LineNumberShown(const LAYOUTRUN *run, const SCANPOS *scan, DWORD pos);
// Draws the number of the line that the piece at pos starts, if it has one.
void DrawLineNumber(const LAYOUTRUN *run, const SCANPOS *scan, const CURSOR *cursor, DWORD pos);
// Moves scan on to the next source line when the next piece, at pos, starts one.
void NoteLineStart(const LAYOUTRUN *run, SCANPOS *scan, DWORD pos);

// The page-start index (page_index.cpp): a count that keeps one records
// where each page starts, as the scan stands there.
void NotePageStart(const LAYOUTRUN *run, const SCANPOS *scan);
// Columns (layout.cpp). Moves to the top of the next column; TRUE when that
// ended the last column of the page.
BOOL EndColumn(const LAYOUTRUN *run, CURSOR *cursor);

// Form feeds (form_feed.cpp).
// Where the part of a line from text ends: its first NUL or form feed
// within count bytes, or null.
inline const char *FindPartEnd(const char *text, DWORD count) {
  // One byte, as the test for an empty line asks: no call for it.
  if (count == 1)
    return text[0] == '\0' || text[0] == '\f' ? text : nullptr;
  const void *nul = std::memchr(text, '\0', count);
  DWORD before = nul != nullptr ? static_cast<DWORD>(static_cast<const char *>(nul) - text) : count;
  const void *feed = std::memchr(text, '\f', before);
  return static_cast<const char *>(feed != nullptr ? feed : nul);
}
inline BOOL AtFormFeed(const LAYOUTRUN *run, DWORD pos) {
  return pos < run->size && run->text[pos] == '\f';
}
// Passes the form feed at *pos, which ends the column when something is on
// it (drawn: the piece just laid out shows something) or a form feed began
// it; also the line's end when nothing follows the form feed on its line,
// so that such a line takes no line of the next column. TRUE when it ended
// the last column of the page.
BOOL FeedForm(LAYOUTRUN *run, CURSOR *cursor, DWORD *pos, BOOL drawn);

// Styled pieces (styled_piece.cpp).
// The style where the scan stands, taken from and kept in its position.
void ResumeStyle(LAYOUTRUN *run, const SCANPOS *scan);
void KeepStyle(const LAYOUTRUN *run, SCANPOS *scan);
// Styles end with their line.
void EndLineStyle(const LAYOUTRUN *run);
// Whether the next piece must be fitted in styles: a style is set where it
// begins, or its first count bytes hold an overstrike or a sequence.
inline BOOL NeedsStyles(const LAYOUTRUN *run, const char *text, DWORD count) {
  return !(run->styles->state == PLAIN_STYLE) || HoldsStyleBytes(text, count);
}
// The next piece of the line from pos, by the cut-back rule applied to what
// it shows, each character measured in its style.
PIECE FitStyledPiece(const LAYOUTRUN *run, LINESCAN *line, DWORD pos);
// A plain piece is fitted next (FitPiece's own way).
inline void BeginPlainPiece(const LAYOUTRUN *run) {
  run->styles->styled = FALSE;
}
inline BOOL PieceIsStyled(const LAYOUTRUN *run) {
  return run->styles->styled;
}
// Whether the piece last fitted shows anything.
inline BOOL PieceShows(const LAYOUTRUN *run, PIECE piece) {
  return run->styles->styled ? run->styles->cleanDrawn > 0 : piece.len > 0;
}
// Draws the styled piece last fitted at x, y.
void DrawStyledPiece(const LAYOUTRUN *run, int x, int y);
// The width of the styled piece last fitted.
int StyledPieceWidth(const LAYOUTRUN *run);
// The average width of lf on printer, into lf->lfWidth; FALSE when the font
// cannot be made there.
BOOL TakePrinterWidth(HDC printer, LOGFONT *lf);
// Deletes the style fonts a run made.
void ReleaseStyleFonts(LAYOUTRUN *run);
