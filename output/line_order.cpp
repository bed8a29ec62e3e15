// The order of a line's pieces: a right-to-left source line is set flush
// right in its column, each piece aligned by its right end.
#include "output/layout_internal.h"

namespace {

// A piece of a right-to-left line is aligned by its right end, and only it:
// anything else drawn on the page (the header) keeps the target's own
// alignment.
void DrawAligned(const LAYOUTRUN *run, int x, int y, const char *piece, int count) {
  BOOL right = run->order.rightToLeft && run->order.earlierAlign != GDI_ERROR;
  if (right)
    SetTextAlign(run->target, TA_RIGHT | TA_RTLREADING);
  TabbedTextOut(run->target, x, y, piece, count, 0, nullptr, x);
  if (right)
    SetTextAlign(run->target, run->order.earlierAlign);
}

bool FlushRight(const LAYOUTRUN *run) {
  return run->order.rightToLeft && run->order.earlierAlign != GDI_ERROR && run->available > 0;
}

// Where a piece is drawn: from the column's left margin, or, for a
// right-to-left line, ending at its right margin.
int PieceX(const LAYOUTRUN *run, const CURSOR *cursor) {
  long long x = static_cast<long long>(run->leftPx) + run->gutter + cursor->colOffset;
  if (FlushRight(run))
    x += run->available;
  return ClampToInt(x);
}

} // namespace

void BeginLineOrder(LAYOUTRUN *run) {
  run->order = {.rightToLeft = FALSE, .earlierAlign = GetTextAlign(run->target)};
}

// The layer finds the line's end itself, as far as the pieces reach.
void NameSourceLine(LAYOUTRUN *run, DWORD pos) {
  if (pos > 0 && run->text[pos - 1] != '\0')
    return;
  DWORD left = run->size - pos;
  UINT order = SetTextParagraph(run->target, run->text + pos,
                                left > INT_MAX ? INT_MAX : static_cast<int>(left));
  run->order.rightToLeft = order == TA_RTLREADING;
}

// A scan resumed inside a long line (a page that starts in it) reads it in
// the direction of the whole line, as the scan that cut it did.
void ResumeSourceLine(LAYOUTRUN *run, const SCANPOS *scan) {
  if (scan->dwPos > scan->dwLineStart && scan->dwLineStart < run->size)
    NameSourceLine(run, scan->dwLineStart);
}

void EndLineOrder(LAYOUTRUN *run) {
  SetTextParagraph(run->target, nullptr, 0);
}

void DrawPiece(const LAYOUTRUN *run, const CURSOR *cursor, const char *piece, DWORD len) {
  if (len == 0)
    return;
  // A styled piece is drawn span by span from the left, flush right as a
  // whole on a right-to-left line.
  if (PieceIsStyled(run)) {
    int x = PieceX(run, cursor) - (FlushRight(run) ? StyledPieceWidth(run) : 0);
    DrawStyledPiece(run, x, ClampToInt(cursor->y));
    return;
  }
  int x = PieceX(run, cursor);
  int count = len > INT_MAX ? INT_MAX : static_cast<int>(len);
  DrawAligned(run, x, ClampToInt(cursor->y), piece, count);
}
