// Line numbers: each numbered source line's number, right-aligned in a
// gutter at the left of each column, as wide as the widest number of the
// text and two average characters. The text moves right by the gutter; the
// pieces that continue a long line get no number.
#include "output/line_numbers.h"

#include <algorithm>

#include "output/layout_internal.h"

namespace {

constexpr int GAP_CHARACTERS = 2;
constexpr int NUMBER_BYTES = 16;

int Digits(int number) {
  int digits = 0;
  for (; number > 0; number /= 10)
    ++digits;
  return digits;
}

// The widest number drawn: the last line's, or the last multiple of every
// below it (none when every passes the last line).
int WidestNumber(int lines, int every) {
  return every > 0 ? lines - lines % every : 0;
}

int Lines(const LINECOUNT &count, const char *bytes) {
  DWORD end = count.dwSize - 1;
  DWORD lines = count.dwNuls + (end > 0 && bytes[end - 1] != '\0' ? 1 : 0);
  return lines > INT_MAX ? INT_MAX : static_cast<int>(lines);
}

DWORD CountNuls(const char *from, const char *to) {
  return static_cast<DWORD>(std::count(from, to, '\0'));
}

} // namespace

// Capture only appends: the bytes before the old terminator stay, so only
// what came after it is counted again.
int TextLineCount(HGLOBAL text, const char *bytes, DWORD size) {
  if (size == 0)
    return 0;
  LINECOUNT &count = appstate.Lines;
  DWORD end = size - 1;
  if (count.hText == text && count.dwSize > 0 && count.dwSize <= size)
    count.dwNuls += CountNuls(bytes + (count.dwSize - 1), bytes + end);
  else
    count.dwNuls = CountNuls(bytes, bytes + end);
  count.hText = text;
  count.dwSize = size;
  return Lines(count, bytes);
}

void ForgetLineCount() {
  appstate.Lines = {};
}

BOOL GutterKeepsWidth(HGLOBAL text, DWORD oldSize) {
  const LINECOUNT before = appstate.Lines;
  if (before.hText != text || before.dwSize != oldSize || oldSize == 0)
    return FALSE;
  const char *bytes = static_cast<const char *>(GlobalLock(text));
  if (bytes == nullptr)
    return FALSE;
  int every = appstate.nNumbers;
  int was = WidestNumber(Lines(before, bytes), every);
  int now = WidestNumber(TextLineCount(text, bytes, GlobalSize(text)), every);
  GlobalUnlock(text);
  return Digits(was) == Digits(now);
}

void BeginLineNumbers(LAYOUTRUN *run, HGLOBAL text) {
  run->numbers = appstate.nNumbers > 0 ? appstate.nNumbers : 0;
  run->gutter = 0;
  run->numberGap = 0;
  if (run->numbers == 0)
    return;
  int digits = Digits(WidestNumber(TextLineCount(text, run->text, run->size), run->numbers));
  if (digits == 0)
    return;
  int widest = 0;
  for (char digit = '0'; digit <= '9'; ++digit)
    widest = std::max(widest, TextWidth(run, &digit, 1));
  TEXTMETRIC tm;
  run->numberGap = GetTextMetrics(run->target, &tm) ? GAP_CHARACTERS * tm.tmAveCharWidth : 0;
  run->gutter = ClampToInt(static_cast<long long>(digits) * widest + run->numberGap);
  run->available = ClampToInt(static_cast<long long>(run->available) - run->gutter);
}

BOOL LineNumberShown(const LAYOUTRUN *run, const SCANPOS *scan, DWORD pos) {
  return run->numbers > 0 && run->gutter > 0 && pos == scan->dwLineStart &&
         scan->nLine % run->numbers == 0;
}

void DrawLineNumber(const LAYOUTRUN *run, const SCANPOS *scan, const CURSOR *cursor, DWORD pos) {
  if (!LineNumberShown(run, scan, pos))
    return;
  char number[NUMBER_BYTES];
  int count = wsprintf(number, "%i", scan->nLine);
  long long right =
      static_cast<long long>(run->leftPx) + cursor->colOffset + run->gutter - run->numberGap;
  int x = ClampToInt(right - TextWidth(run, number, count));
  TextOut(run->target, x, ClampToInt(cursor->y), number, count);
}

void NoteLineStart(const LAYOUTRUN *run, SCANPOS *scan, DWORD pos) {
  if (pos > scan->dwLineStart && pos <= run->size && run->text[pos - 1] == '\0') {
    scan->dwLineStart = pos;
    scan->nLine += 1;
  }
}
