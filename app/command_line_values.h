// The values of the command line's options, read as the user wrote them:
// whole numbers, margins with their units, page lists and paper names.
#pragma once

#include "app/appstate.h"

constexpr int MARGIN_COUNT = 4; // left, right, top, bottom
// A margin the command line leaves as the profile has it.
constexpr int MARGIN_KEPT = -1;

// A whole decimal number from min to max, nothing before or after it (no
// sign, no blanks).
BOOL ReadWholeNumber(LPCSTR text, int min, int max, int *value);

// "L,R,T,B", or one value for all four; each a number of points, or of
// millimetres or inches with "mm" or "in" after it ("pt" may be written
// too). An empty one keeps the saved margin (MARGIN_KEPT). The margins come
// out in thousandths of an inch, as the profile keeps them. nullptr when
// they read, else what is wrong.
LPCSTR ReadMargins(LPCSTR text, int margins[MARGIN_COUNT]);

// "1-3,7,10-": pages and ranges of real page numbers from 1; "N-" runs to
// the end and "-N" from the first page. nullptr when the list reads, else
// what is wrong.
LPCSTR ReadPageList(LPCSTR text, PAGESELECTION *pages);

// A paper the drivers know by name (A3, A4, A5, Letter, Legal; any case):
// its DMPAPER_ code, or 0 for none of them.
short PaperCodeNamed(LPCSTR name);
// The name of a DMPAPER_ code, "" for none.
LPCSTR PaperCodeName(short code);
// The names, for messages: "A3, A4, A5, Letter or Legal".
extern const char PAPER_NAMES[];

// Thousandths of an inch as inches, "4.25in", into at least 24 bytes.
void FormatInches(char *out, int thousandths);
