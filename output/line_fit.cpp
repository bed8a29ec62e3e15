// Fitting a line: the longest piece that fits the column, cut back to a
// space or a tab, measured in parts that grow with the piece and not with
// the line.
#include <cstring>

#include "output/layout_internal.h"

namespace {

// The longest character of the 8-bit set: a UTF-8 sequence of four bytes.
constexpr DWORD CHAR_BYTES_MAX = 4;

// The bytes of the first count of text that hold whole characters; left
// bytes of the block (more than count) follow text. AnsiPrev and AnsiNext
// read a few bytes on either side of count: near the end of the block they
// step on a NUL-ended copy of its last bytes.
DWORD WholeCharacters(const char *text, DWORD count, DWORD left) {
  DWORD back = count < CHAR_BYTES_MAX ? count : CHAR_BYTES_MAX;
  const char *start = text + (count - back);
  char copy[2 * CHAR_BYTES_MAX] = {};
  if (left - count < CHAR_BYTES_MAX) {
    std::memcpy(copy, start, back + (left - count));
    start = copy;
  }
  const char *end = start + back;
  const char *first = AnsiPrev(start, end);
  if (AnsiNext(first) <= end)
    return count;
  DWORD whole = count - static_cast<DWORD>(end - first);
  return whole > 0 ? whole : count;
}

// Bytes of text that fit the available width (none when there is no width),
// with each tab expanded to the stop at which TabbedTextOut will put it when
// the piece is drawn from its own start.
DWORD FitBytes(const LAYOUTRUN *run, const char *text, DWORD count) {
  if (run->available < 0)
    return 0;
  DWORD from = 0;
  int x = 0;
  for (;;) {
    const void *tab = std::memchr(text + from, '\t', count - from);
    DWORD tabAt = tab ? static_cast<DWORD>(static_cast<const char *>(tab) - text) : count;
    DWORD fit = FitRun(run, text + from, tabAt - from, run->available - x);
    if (fit < tabAt - from || tab == nullptr)
      return from + fit;
    // The text up to the next run ends at this tab's stop.
    DWORD extent = GetTabbedTextExtent(run->target, text, static_cast<int>(tabAt + 1), 0, nullptr);
    int stop = LOWORD(extent);
    if (extent == 0 || stop == 0xFFFF || stop > run->available)
      return tabAt;
    x = stop;
    from = tabAt + 1;
  }
}

// The cut-back rule: the longest prefix that fits and ends just before a
// space or a tab (or is the whole line). With no such prefix, the piece
// breaks after the last character that fits and takes at least one
// character; nothing is skipped then, as no space was cut.
PIECE CutPiece(const LAYOUTRUN *run, const char *text, DWORD fit, DWORD count, bool whole) {
  if (fit >= count)
    return {.len = count, .skip = whole ? 1u : 0u};
  if (run->available >= 0) {
    for (DWORD i = fit + 1; i-- > 0;) {
      if (IsBreak(text[i]))
        return {.len = i, .skip = 1};
    }
  }
  DWORD len = fit > 0 ? fit : CharLengthAt(text, 0, count);
  return {.len = len, .skip = whole && len == count ? 1u : 0u};
}

} // namespace

DWORD LineBytes(const LAYOUTRUN *run, LINESCAN *line, DWORD pos, DWORD want) {
  if (!line->found) {
    DWORD target = run->size - pos <= want ? run->size : pos + want;
    DWORD from = line->clear > pos ? line->clear : pos;
    const char *nul = from < target ? FindPartEnd(run->text + from, target - from) : nullptr;
    if (nul != nullptr) {
      line->found = true;
      line->end = static_cast<DWORD>(nul - run->text);
    } else if (target == run->size) {
      line->found = true;
      line->end = run->size;
    } else {
      line->clear = target;
    }
  }
  if (line->found && line->end - pos < want)
    return line->end - pos;
  return want;
}

int TextWidth(const LAYOUTRUN *run, const char *text, int count) {
  SIZE size = {};
  if (count <= 0 || !GetTextExtentPoint(run->target, text, count, &size))
    return 0;
  return size.cx;
}

DWORD FitRun(const LAYOUTRUN *run, const char *text, DWORD count, int room) {
  if (count == 0 || room < 0)
    return 0;
  int fit = 0;
  SIZE extent;
  if (!GetTextExtentExPoint(run->target, text, static_cast<int>(count), room, &fit, nullptr,
                            &extent))
    return 0;
  return fit > 0 ? static_cast<DWORD>(fit) : 0;
}

// Measures as much of the line as the piece may need, doubling as long as
// all of it fits: the work grows with the piece, not with the line. A part
// measured ends on a character boundary.
PIECE FitPiece(const LAYOUTRUN *run, LINESCAN *line, DWORD pos) {
  const char *text = run->text + pos;
  BeginPlainPiece(run);
  for (DWORD want = FIRST_MEASURE;; want = want > INT_MAX / 2 ? INT_MAX : want * 2) {
    DWORD count = LineBytes(run, line, pos, want);
    if (NeedsStyles(run, text, count))
      return FitStyledPiece(run, line, pos);
    bool whole = line->found && pos + count == line->end;
    if (!whole)
      count = WholeCharacters(text, count, run->size - pos);
    DWORD fit = FitBytes(run, text, count);
    if (fit < count || whole || want == INT_MAX)
      return CutPiece(run, text, fit, count, whole);
  }
}
