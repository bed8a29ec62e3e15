// Styled pieces: a line with overstrikes or escape sequences is fitted on
// what it shows, each character measured in the font of its style, and
// drawn span by span in the fonts and colours its styles ask for. A line
// without them goes FitPiece's own way, as plain text.
#include <cstring>

#include "output/layout_internal.h"

namespace {

constexpr int FONT_BOLD = 1;
constexpr int FONT_ITALIC = 2;
constexpr int FONT_UNDERLINE = 4;
// What SetTextColor and SetBkColor give when they fail.
constexpr COLORREF NO_COLOR = 0xFFFFFFFF;
constexpr COLORREF WHITE = RGB(255, 255, 255);

// The font a style draws with; measuring leaves the underline out, as it
// changes no width.
int FontIndex(const TEXTSTYLE &style, bool underline) {
  return ((style.bFlags & STYLE_BOLD) ? FONT_BOLD : 0) |
         ((style.bFlags & STYLE_ITALIC) ? FONT_ITALIC : 0) |
         (underline && (style.bFlags & STYLE_UNDERLINE) ? FONT_UNDERLINE : 0);
}

// The run's font with a style's bold, italic and underline: the bold and
// italic faces of its typeface where it has them (else the layer makes them
// up). Made once a run; in a preview at the width the printer gives it.
HFONT StyleFont(const LAYOUTRUN *run, int index) {
  STYLEWORK *work = run->styles;
  if (index == 0)
    return run->font;
  if (work->fonts[index] == 0) {
    LOGFONT lf = work->base;
    if ((index & FONT_BOLD) && lf.lfWeight < FW_BOLD)
      lf.lfWeight = FW_BOLD;
    if (index & FONT_ITALIC)
      lf.lfItalic = 1;
    if (index & FONT_UNDERLINE)
      lf.lfUnderline = 1;
    if (run->widthsFrom == 0 || TakePrinterWidth(run->widthsFrom, &lf))
      work->fonts[index] = CreateFontIndirect(&lf);
  }
  // A style font that cannot be made draws in the run's own font.
  return work->fonts[index] != 0 ? work->fonts[index] : run->font;
}

void SelectStyleFont(const LAYOUTRUN *run, int index, int *selected) {
  if (index == *selected)
    return;
  if (!SelectObject(run->target, StyleFont(run, index)))
    SelectObject(run->target, run->font);
  *selected = index;
}

void SelectRunFont(const LAYOUTRUN *run, int selected) {
  if (selected != 0)
    SelectObject(run->target, run->font);
}

// The span that holds byte at of the clean text.
const STYLEDSPAN *SpanAt(const STYLEDTEXT &text, DWORD at) {
  for (const STYLEDSPAN &span : text.spans) {
    if (at < span.clean + span.cleanLength)
      return &span;
  }
  return nullptr;
}

// Where the character at byte at of the clean text begins among the bytes
// decoded (all of them, past the last character), and the style there.
DWORD RawAt(const STYLEDTEXT &text, DWORD at) {
  const STYLEDSPAN *span = SpanAt(text, at);
  if (span == nullptr)
    return text.rawDecoded;
  if (span->rawLength != span->cleanLength)
    return span->raw; // an overstruck character goes whole
  return span->raw + (at - span->clean);
}

TEXTSTYLE StateAt(const STYLEDTEXT &text, DWORD at) {
  const STYLEDSPAN *span = SpanAt(text, at);
  return span != nullptr ? span->state : text.endState;
}

// Fits the clean bytes [from, to) after x, in the font selected, with tabs
// expanded to the run's stops; returns where the fit ends (to when all of
// them fit), with xAfter filled up to there.
DWORD FitRange(const LAYOUTRUN *run, DWORD from, DWORD to, long long *x) {
  STYLEWORK *work = run->styles;
  const char *clean = work->text.clean.data();
  for (DWORD p = from; p < to;) {
    const void *tab = std::memchr(clean + p, '\t', to - p);
    DWORD q = tab != nullptr ? static_cast<DWORD>(static_cast<const char *>(tab) - clean) : to;
    if (q > p) {
      int fit = 0;
      SIZE size = {};
      int *after = work->xAfter.data() + p;
      if (!GetTextExtentExPoint(run->target, clean + p, static_cast<int>(q - p),
                                ClampToInt(run->available - *x), &fit, after, &size))
        return p;
      for (int k = 0; k < fit; k++)
        after[k] = ClampToInt(*x + after[k]);
      if (static_cast<DWORD>(fit) < q - p)
        return p + static_cast<DWORD>(fit);
      *x += size.cx;
    }
    if (tab == nullptr)
      break;
    long long stop = (*x / work->tabStep + 1) * work->tabStep;
    if (stop > run->available)
      return q;
    work->xAfter[q] = ClampToInt(stop);
    *x = stop;
    p = q + 1;
  }
  return to;
}

// Bytes of the clean text that fit the line, measured font by font: the
// spans that share a font are measured together, whatever their colours.
DWORD FitClean(const LAYOUTRUN *run) {
  STYLEWORK *work = run->styles;
  const std::vector<STYLEDSPAN> &spans = work->text.spans;
  work->xAfter.resize(work->text.clean.size());
  if (run->available < 0)
    return 0;
  long long x = 0;
  int selected = 0;
  DWORD fit = static_cast<DWORD>(work->text.clean.size());
  for (std::size_t s = 0; s < spans.size();) {
    int index = FontIndex(DrawnStyle(spans[s]), false);
    std::size_t e = s + 1;
    while (e < spans.size() && FontIndex(DrawnStyle(spans[e]), false) == index)
      e++;
    DWORD to = spans[e - 1].clean + spans[e - 1].cleanLength;
    SelectStyleFont(run, index, &selected);
    DWORD got = FitRange(run, spans[s].clean, to, &x);
    if (got < to) {
      fit = got;
      break;
    }
    s = e;
  }
  SelectRunFont(run, selected);
  return fit;
}

// The print colours of a style, found once for the few styles a run meets.
const PRINTCOLORS *ColorsOf(const LAYOUTRUN *run, const TEXTSTYLE &style) {
  STYLEWORK *work = run->styles;
  for (int i = 0; i < work->nColors; i++) {
    if (work->colors[i].style == style)
      return &work->colors[i].colors;
  }
  STYLECOLORS &entry = work->colors[work->nextColor];
  work->nextColor = (work->nextColor + 1) % STYLE_COLORS;
  if (work->nColors < STYLE_COLORS)
    work->nColors++;
  entry.style = style;
  GetPrintColors(&style, &entry.colors);
  return &entry.colors;
}

// The piece that ends where the part of the line does.
PIECE WholePart(const LAYOUTRUN *run, DWORD pos, DWORD count) {
  STYLEWORK *work = run->styles;
  work->cleanDrawn = static_cast<DWORD>(work->text.clean.size());
  // The rest of a line after a form feed keeps its style; a new line not.
  work->state = AtFormFeed(run, pos + count) ? work->text.endState : PLAIN_STYLE;
  return {.len = count, .skip = 1};
}

// The cut-back rule on what the piece shows: the longest part that fits and
// ends just before a space or a tab; with none, the characters that fit,
// and at least one.
PIECE CutStyled(const LAYOUTRUN *run, DWORD pos, DWORD fit, DWORD count, bool whole) {
  STYLEWORK *work = run->styles;
  const STYLEDTEXT &text = work->text;
  DWORD shown = static_cast<DWORD>(text.clean.size());
  if (fit >= shown && whole)
    return WholePart(run, pos, count);
  if (run->available >= 0 && shown > 0) {
    for (DWORD i = (fit < shown ? fit : shown - 1) + 1; i-- > 0;) {
      if (!IsBreak(text.clean[i]))
        continue;
      const STYLEDSPAN *span = SpanAt(text, i);
      work->cleanDrawn = i;
      work->state = span->state;
      DWORD skip = span->rawLength == span->cleanLength ? 1 : span->rawLength;
      return {.len = RawAt(text, i), .skip = skip};
    }
  }
  DWORD take = fit > 0 || shown == 0 ? fit : CharLengthAt(text.clean.data(), 0, shown);
  if (take >= shown && whole)
    return WholePart(run, pos, count);
  work->cleanDrawn = take;
  work->state = StateAt(text, take);
  return {.len = RawAt(text, take), .skip = 0};
}

} // namespace

void ResumeStyle(LAYOUTRUN *run, const SCANPOS *scan) {
  run->styles->state = scan->Style;
}

void KeepStyle(const LAYOUTRUN *run, SCANPOS *scan) {
  scan->Style = run->styles->state;
}

void EndLineStyle(const LAYOUTRUN *run) {
  run->styles->state = PLAIN_STYLE;
}

// Decodes as much of the line as the piece may need, doubling as long as
// all it shows fits, as FitPiece does.
PIECE FitStyledPiece(const LAYOUTRUN *run, LINESCAN *line, DWORD pos) {
  STYLEWORK *work = run->styles;
  work->styled = TRUE;
  const TEXTSTYLE start = work->state;
  for (DWORD want = FIRST_MEASURE;; want = want > INT_MAX / 2 ? INT_MAX : want * 2) {
    DWORD count = LineBytes(run, line, pos, want);
    bool whole = line->found && pos + count == line->end;
    DecodeStyledText(run->text + pos, count, whole, start, &work->text);
    DWORD fit = FitClean(run);
    if (fit < work->text.clean.size() || whole || want == INT_MAX)
      return CutStyled(run, pos, fit, count, whole);
  }
}

int StyledPieceWidth(const LAYOUTRUN *run) {
  const STYLEWORK *work = run->styles;
  return work->cleanDrawn > 0 ? work->xAfter[work->cleanDrawn - 1] : 0;
}

// Each span of one style is drawn in its font and colours; tabs draw
// nothing, and what follows them starts at their stop.
void DrawStyledPiece(const LAYOUTRUN *run, int x, int y) {
  const STYLEWORK *work = run->styles;
  const STYLEDTEXT &text = work->text;
  const char *clean = text.clean.data();
  COLORREF earlierText = SetTextColor(run->target, RGB(0, 0, 0));
  COLORREF earlierBack = SetBkColor(run->target, WHITE);
  int earlierMode = SetBkMode(run->target, TRANSPARENT);
  int selected = 0;
  for (std::size_t s = 0; s < text.spans.size() && text.spans[s].clean < work->cleanDrawn;) {
    TEXTSTYLE style = DrawnStyle(text.spans[s]);
    std::size_t e = s + 1;
    while (e < text.spans.size() && DrawnStyle(text.spans[e]) == style)
      e++;
    DWORD from = text.spans[s].clean;
    DWORD to = text.spans[e - 1].clean + text.spans[e - 1].cleanLength;
    if (to > work->cleanDrawn)
      to = work->cleanDrawn;
    SelectStyleFont(run, FontIndex(style, true), &selected);
    const PRINTCOLORS *colors = ColorsOf(run, style);
    SetTextColor(run->target, colors->crText);
    SetBkMode(run->target, colors->bBack ? OPAQUE : TRANSPARENT);
    if (colors->bBack)
      SetBkColor(run->target, colors->crBack);
    for (DWORD p = from; p < to;) {
      const void *tab = std::memchr(clean + p, '\t', to - p);
      DWORD q = tab != nullptr ? static_cast<DWORD>(static_cast<const char *>(tab) - clean) : to;
      if (q > p)
        TextOut(run->target, x + (p > 0 ? work->xAfter[p - 1] : 0), y, clean + p,
                static_cast<int>(q - p));
      p = q + 1;
    }
    s = e;
  }
  SelectRunFont(run, selected);
  if (earlierText != NO_COLOR)
    SetTextColor(run->target, earlierText);
  if (earlierBack != NO_COLOR)
    SetBkColor(run->target, earlierBack);
  if (earlierMode != 0)
    SetBkMode(run->target, earlierMode);
}

BOOL TakePrinterWidth(HDC printer, LOGFONT *lf) {
  HFONT font = CreateFontIndirect(lf);
  if (!font)
    return FALSE;
  HGDIOBJ earlier = SelectObject(printer, font);
  if (!earlier) {
    DeleteObject(font);
    return FALSE;
  }
  TEXTMETRIC tm;
  BOOL measured = GetTextMetrics(printer, &tm);
  SelectObject(printer, earlier);
  DeleteObject(font);
  if (!measured)
    return FALSE;
  lf->lfWidth = ClampToShort(tm.tmAveCharWidth);
  return TRUE;
}

void ReleaseStyleFonts(LAYOUTRUN *run) {
  for (HFONT &font : run->styles->fonts) {
    if (font != 0)
      DeleteObject(font);
    font = 0;
  }
}
