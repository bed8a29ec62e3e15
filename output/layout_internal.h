// What the files of the layout engine share: one run of the engine, the
// place of the next piece, and the calls each file makes of the others.
// Private to the engine: layout.cpp, line_fit.cpp, line_order.cpp,
// page_header.cpp, line_numbers.cpp and page_index.cpp.
#pragma once

#include <climits>

#include "output/layout.h"

// The reading order of the source line being laid out. A right-to-left line
// is set flush right in its column; where it breaks stays as it is.
struct LINEORDER {
  BOOL rightToLeft;
  UINT earlierAlign;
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
};

// Where the next piece goes.
struct CURSOR {
  long long y;
  int col;
  int colOffset;
};

// A piece of a line: len bytes drawn, then skip bytes passed over (the space
// of a cut, or the NUL that ends the line).
struct PIECE {
  DWORD len;
  DWORD skip;
};

// What is known of the line being laid out: no NUL lies before clear and,
// once found, end is where its NUL is (or the block's end, for a block that
// came without its terminator).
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

// Fitting a line (line_fit.cpp).
// Bytes of the line from pos, but no more than want. The search for the NUL
// goes only as far as a piece needs, so a long line costs what its pieces do.
DWORD LineBytes(const LAYOUTRUN *run, LINESCAN *line, DWORD pos, DWORD want);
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
