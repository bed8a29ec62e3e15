// The page header: the document's name at the left, "Page N of M" at the
// right, and a thin rule under them.
#include <cstring>

#include "output/layout_internal.h"
#include "text/file_name.h"

namespace {

// The rule under the header: half a point thick.
constexpr int RULE_PER_INCH = 144;
constexpr char ELLIPSIS[] = "\xE2\x80\xA6";
constexpr char CLIPBOARD_NAME[] = "Clipboard";

// Draws text at x, or as much of it as fits in room followed by an
// ellipsis; nothing when not even the ellipsis fits.
void DrawShortened(const LAYOUTRUN *run, int x, int y, const char *text, int room) {
  int count = lstrlen(text);
  if (TextWidth(run, text, count) <= room) {
    TextOut(run->target, x, y, text, count);
    return;
  }
  int ellipsis = TextWidth(run, ELLIPSIS, lstrlen(ELLIPSIS));
  if (ellipsis > room)
    return;
  char shortened[FILENAME_BYTES + sizeof ELLIPSIS];
  int fit = static_cast<int>(FitRun(run, text, static_cast<DWORD>(count), room - ellipsis));
  if (fit > FILENAME_BYTES)
    fit = FILENAME_BYTES;
  std::memcpy(shortened, text, static_cast<std::size_t>(fit));
  std::memcpy(shortened + fit, ELLIPSIS, sizeof ELLIPSIS);
  TextOut(run->target, x, y, shortened, lstrlen(shortened));
}

// A thin black rule, never thinner than one pixel of the target.
void DrawRule(const LAYOUTRUN *run, int left, int y, int width) {
  int thickness = run->logPixelsY / RULE_PER_INCH;
  if (thickness < run->header->pixel)
    thickness = run->header->pixel;
  if (thickness < 1)
    thickness = 1;
  HGDIOBJ earlier = SelectObject(run->target, GetStockObject(BLACK_BRUSH));
  PatBlt(run->target, left, y - thickness / 2, width, thickness, PATCOPY);
  if (earlier)
    SelectObject(run->target, earlier);
}

} // namespace

// The header across the page, inside the margins. A name too long is
// shortened so that a gap of two average characters stays before the number.
void DrawHeader(const LAYOUTRUN *run, int page) {
  const LAYOUTHEADER *header = run->header;
  char number[PAGEOF_BYTES];
  FormatPageOf(number, header->named > 0 ? header->named : page, header->pageCount);
  int left = run->leftPx;
  int width = ClampToInt(static_cast<long long>(run->horzRes) - run->leftPx - run->rightPx);
  int y = run->topPx;
  if (width <= 0)
    return;
  int numberWidth = TextWidth(run, number, lstrlen(number));
  if (numberWidth > width) {
    DrawShortened(run, left, y, number, width);
  } else {
    TextOut(run->target, left + width - numberWidth, y, number, lstrlen(number));
    TEXTMETRIC tm;
    int gap = GetTextMetrics(run->target, &tm) ? 2 * tm.tmAveCharWidth : 0;
    int room = width - numberWidth - gap;
    if (room > 0 && header->name != nullptr)
      DrawShortened(run, left, y, header->name, room);
  }
  DrawRule(run, left, ClampToInt(run->topPx + run->lineHeight + run->lineHeight / 2), width);
}

void FormatPageOf(char *out, int page, int pages) {
  if (pages > 0)
    wnsprintf(out, PAGEOF_BYTES, "Page %i of %i", page, pages);
  else
    wnsprintf(out, PAGEOF_BYTES, "Page %i of ...", page);
}

LPCSTR DocumentName() {
  if (appstate.bClipText)
    return CLIPBOARD_NAME;
  return FileBaseName(appstate.szFileName);
}
