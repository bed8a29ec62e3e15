// Measuring and drawing text, text colours and the background mode.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gdi/bidi.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/paint.h"
#include "platform/internal/errors.h"
#include "platform/kernel/charset.h"

namespace win {
namespace {

// The context and its realised font, or nothing (reported).
struct TextTarget {
  gdi::DcRef dc;
  const gdi::RealizedFont *font = nullptr;
  explicit operator bool() const { return font != nullptr; }
};

TextTarget Target(HDC hdc, const char *where) {
  TextTarget t{gdi::FindDc(hdc, where)};
  if (t.dc) {
    t.font = gdi::CurrentFont(*t.dc);
    if (!t.font) {
      internal::Fail(where, "the selected font cannot be realised");
    }
  }
  return t;
}

bool CheckText(LPCSTR text, int count, const char *where) {
  if (count < 0 || (count > 0 && !text)) {
    return internal::Fail(where, "no text, or a negative count");
  }
  return true;
}

std::string_view View(LPCSTR text, int count) {
  return count > 0 ? std::string_view(text, static_cast<std::size_t>(count)) : std::string_view();
}

// The levels of a run on a context: those of the context's paragraph when the
// run lies in it; else found on the run alone (right to left with
// TA_RTLREADING, or as its first strong character reads); none for a run
// that is all left to right.
class RunDirection {
public:
  RunDirection(gdi::Dc &dc, std::string_view text) {
    if (InParagraph(dc.paragraph, text)) {
      levels_ = {dc.paragraph.levels.get(),
                 static_cast<std::size_t>(text.data() - dc.paragraph.origin)};
      return;
    }
    const bool forced = (dc.textAlign & TA_RTLREADING) != 0;
    if (forced || gdi::bidi::HoldsRightToLeft(text)) {
      own_.emplace(text, forced || gdi::bidi::StartsRightToLeft(text));
      levels_ = {&*own_, 0};
    }
  }
  RunDirection(const RunDirection &) = delete;
  RunDirection &operator=(const RunDirection &) = delete;

  // Whether text lies inside the named line: within its bytes and before its
  // NUL, looked for only up to the run's end.
  static bool InParagraph(gdi::TextParagraph &p, std::string_view text) {
    const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
    const auto origin = reinterpret_cast<std::uintptr_t>(p.origin);
    if (!p.levels || text.empty() || begin < origin || begin - origin > p.limit ||
        text.size() > p.limit - (begin - origin)) {
      return false;
    }
    const std::size_t end = begin - origin + text.size();
    if (end > p.clear) {
      if (std::memchr(p.origin + p.clear, 0, end - p.clear)) {
        return false;
      }
      p.clear = end;
    }
    return true;
  }

  // The levels of a part of the run that starts at byte offset.
  gdi::RunLevels At(std::size_t offset) const {
    return levels_.levels ? gdi::RunLevels{levels_.levels, levels_.offset + offset}
                          : gdi::RunLevels{};
  }

private:
  std::optional<gdi::bidi::Levels> own_;
  gdi::RunLevels levels_;
};

// Where tabs stop: the given stops, else every eight average widths.
class TabStops {
public:
  TabStops(int count, const int *stops, double origin, LONG aveWidth)
      : count_(stops ? std::max(count, 0) : 0), stops_(stops), origin_(origin),
        step_(std::max<LONG>(8 * aveWidth, 1)) {
    if (count_ == 1 && stops_[0] > 0) {
      step_ = stops_[0];
      count_ = 0;
    }
  }

  double Next(double x) const {
    for (int i = 0; i < count_; ++i) {
      if (origin_ + stops_[i] > x) {
        return origin_ + stops_[i];
      }
    }
    const double from = count_ > 0 ? std::max(x, origin_ + stops_[count_ - 1]) : x;
    const double steps = std::floor((from - origin_) / step_) + 1;
    return origin_ + std::max(steps, 1.0) * step_;
  }

private:
  int count_;
  const int *stops_;
  double origin_;
  LONG step_;
};

void FillBackground(gdi::Dc &dc, double x, double y, double width, LONG height) {
  if (dc.bkMode != OPAQUE || width <= 0) {
    return;
  }
  // Logical y may grow upwards (MM_TWIPS): the cell lies below y on the page.
  const double bottom = y + (dc.mapping.ScaleY() < 0 ? -height : height);
  if (dc.device->DrawsGlyphs()) {
    gdi::FillLogicalRect(dc, x, y, x + width, bottom, dc.bkColor);
    return;
  }
  if (cairo_t *cr = dc.device->Canvas()) {
    gdi::FillLogicalRect(dc, cr, x, y, x + width, bottom, dc.bkColor);
  }
}

// The pieces of a run between its tabs, each at its x, and the run's width
// with the tabs expanded to their stops.
struct TabbedPiece {
  std::string_view text;
  double x;
};

struct TabbedLayout {
  std::vector<TabbedPiece> pieces;
  LONG width = 0;
};

TabbedLayout LayOutTabs(const gdi::RealizedFont &font, const RunDirection &direction, double x,
                        std::string_view text, int tabCount, const int *tabStops, double tabOrigin,
                        bool tabbed) {
  TabbedLayout out;
  const TabStops stops(tabCount, tabStops, tabOrigin, font.Metrics().tmAveCharWidth);
  double cur = x;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = tabbed ? text.find('\t', start) : std::string_view::npos;
    const std::string_view piece =
        text.substr(start, tab == std::string_view::npos ? tab : tab - start);
    if (!piece.empty()) {
      out.pieces.push_back({piece, cur});
      cur += font.Measure(piece, direction.At(start)).width;
    }
    if (tab == std::string_view::npos) {
      break;
    }
    cur = stops.Next(cur);
    start = tab + 1;
  }
  out.width = static_cast<LONG>(cur - x);
  return out;
}

DWORD PackExtent(LONG width, LONG height) {
  // A width past the low word reads as the widest there is, never as narrow.
  const auto w = static_cast<WORD>(std::clamp<LONG>(width, 0, 0xFFFF));
  const auto h = static_cast<WORD>(std::clamp<LONG>(height, 0, 0xFFFF));
  return static_cast<DWORD>(MAKELONG(w, h));
}

// Draws text from x, or with TA_RIGHT ending at x (its tabs then counted from
// its own start); returns its width.
LONG DrawRun(gdi::Dc &dc, const gdi::RealizedFont &font, int x, int y, std::string_view text,
             int tabCount, const int *tabStops, int tabOrigin, bool tabbed, bool &drawn) {
  const TEXTMETRIC &tm = font.Metrics();
  const RunDirection direction(dc, text);
  // Lay the pieces between tabs out first, so the background goes under all.
  // Right-aligned text is laid out from its own start, then moved to end at x.
  const bool right = (dc.textAlign & TA_RIGHT) != 0;
  TabbedLayout layout = LayOutTabs(font, direction, right ? 0 : x, text, tabCount, tabStops,
                                   right ? 0 : tabOrigin, tabbed);
  int left = x;
  if (right) {
    left = x - layout.width;
    tabOrigin = left;
    for (TabbedPiece &p : layout.pieces) {
      p.x += left;
    }
  }
  if (tabbed && tabCount == 0 && font.DrawTabbed(dc, left, y, text, tabOrigin)) {
    drawn = true;
    return layout.width;
  }
  FillBackground(dc, left, y, layout.width, tm.tmHeight);
  drawn = true;
  for (const TabbedPiece &p : layout.pieces) {
    const std::size_t offset = static_cast<std::size_t>(p.text.data() - text.data());
    drawn = font.Draw(dc, p.x, y, p.text, direction.At(offset)) && drawn;
  }
  return layout.width;
}

} // namespace

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC *out) {
  TextTarget t = Target(hdc, "GetTextMetrics");
  if (!t || !out) {
    return FALSE;
  }
  *out = t.font->Metrics();
  return TRUE;
}

int GetTextFace(HDC hdc, int size, LPSTR out) {
  TextTarget t = Target(hdc, "GetTextFace");
  if (!t) {
    return 0;
  }
  const std::string &face = t.font->Face();
  if (!out || size <= 0) {
    return static_cast<int>(face.size()) + 1; // the buffer it needs
  }
  const std::size_t n = charset::BoundaryAtOrBefore(face, static_cast<std::size_t>(size - 1));
  std::memcpy(out, face.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
  SIZE size{};
  if (!GetTextExtentPoint(hdc, text, count, &size)) {
    return 0;
  }
  return PackExtent(size.cx, size.cy);
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE *out) {
  if (!CheckText(text, count, "GetTextExtentPoint") || !out) {
    return FALSE;
  }
  TextTarget t = Target(hdc, "GetTextExtentPoint");
  if (!t) {
    return FALSE;
  }
  const RunDirection direction(*t.dc, View(text, count));
  out->cx = t.font->Measure(View(text, count), direction.At(0)).width;
  out->cy = t.font->Metrics().tmHeight;
  return TRUE;
}

BOOL GetTextExtentExPoint(HDC hdc, LPCSTR text, int count, int maxExtent, int *fit,
                          int *prefixWidths, SIZE *out) {
  if (!CheckText(text, count, "GetTextExtentExPoint")) {
    return FALSE;
  }
  TextTarget t = Target(hdc, "GetTextExtentExPoint");
  if (!t) {
    return FALSE;
  }
  // Without a fit to report, the whole text is measured.
  const LONG limit = fit ? maxExtent : gdi::kNoLimit;
  const RunDirection direction(*t.dc, View(text, count));
  const gdi::Fit result = t.font->Measure(View(text, count), limit, prefixWidths, direction.At(0));
  if (fit) {
    *fit = static_cast<int>(result.bytes);
  }
  if (out) {
    out->cx = result.width;
    out->cy = t.font->Metrics().tmHeight;
  }
  return TRUE;
}

DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tabCount, const int *tabStops) {
  if (!CheckText(text, count, "GetTabbedTextExtent")) {
    return 0;
  }
  TextTarget t = Target(hdc, "GetTabbedTextExtent");
  if (!t) {
    return 0;
  }
  // The text starts at the tab origin, as a piece drawn at x with origin x.
  const RunDirection direction(*t.dc, View(text, count));
  const TabbedLayout layout =
      LayOutTabs(*t.font, direction, 0, View(text, count), tabCount, tabStops, 0, true);
  return PackExtent(layout.width, t.font->Metrics().tmHeight);
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
  if (!CheckText(text, count, "TextOut")) {
    return FALSE;
  }
  TextTarget t = Target(hdc, "TextOut");
  if (!t) {
    return FALSE;
  }
  bool drawn = false;
  DrawRun(*t.dc, *t.font, x, y, View(text, count), 0, nullptr, 0, false, drawn);
  gdi::MarkDrawn(*t.dc);
  if (!drawn) {
    return internal::Fail("TextOut", "the device has nothing to draw on");
  }
  return TRUE;
}

LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const int *tabStops,
                   int tabOrigin) {
  if (!CheckText(text, count, "TabbedTextOut")) {
    return 0;
  }
  TextTarget t = Target(hdc, "TabbedTextOut");
  if (!t) {
    return 0;
  }
  bool drawn = false;
  const LONG width =
      DrawRun(*t.dc, *t.font, x, y, View(text, count), tabCount, tabStops, tabOrigin, true, drawn);
  gdi::MarkDrawn(*t.dc);
  if (!drawn) {
    internal::Fail("TabbedTextOut", "the device has nothing to draw on");
    return 0;
  }
  return static_cast<LONG>(PackExtent(width, t.font->Metrics().tmHeight));
}

UINT SetTextAlign(HDC hdc, UINT align) {
  gdi::DcRef dc = gdi::FindDc(hdc, "SetTextAlign");
  if (!dc) {
    return GDI_ERROR;
  }
  if (align & ~(TA_RIGHT | TA_RTLREADING)) {
    internal::Fail("SetTextAlign", "only TA_LEFT, TA_RIGHT and TA_RTLREADING are known");
    return GDI_ERROR;
  }
  return std::exchange(dc->textAlign, align);
}

UINT GetTextAlign(HDC hdc) {
  gdi::DcRef dc = gdi::FindDc(hdc, "GetTextAlign");
  return dc ? dc->textAlign : GDI_ERROR;
}

UINT SetTextParagraph(HDC hdc, LPCSTR line, int count) {
  gdi::DcRef dc = gdi::FindDc(hdc, "SetTextParagraph");
  if (!dc || !CheckText(line, count, "SetTextParagraph")) {
    return GDI_ERROR;
  }
  gdi::TextParagraph &p = dc->paragraph;
  const std::string_view text = View(line, count);
  p.origin = count > 0 ? line : nullptr;
  p.limit = text.size();
  p.clear = 0;
  // Only the first strong character is looked for now; the line's end and
  // its levels are found where pieces are measured, so a huge line costs
  // what its first page does.
  const bool rtl = gdi::bidi::StartsRightToLeft(text);
  p.levels = p.origin ? std::make_unique<gdi::bidi::Levels>(text, rtl) : nullptr;
  return rtl ? TA_RTLREADING : TA_LEFT;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  gdi::DcRef dc = gdi::FindDc(hdc, "SetTextColor");
  if (!dc) {
    return CLR_INVALID;
  }
  return std::exchange(dc->textColor, color & 0xFFFFFF);
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  gdi::DcRef dc = gdi::FindDc(hdc, "SetBkColor");
  if (!dc) {
    return CLR_INVALID;
  }
  return std::exchange(dc->bkColor, color & 0xFFFFFF);
}

int SetBkMode(HDC hdc, int mode) {
  gdi::DcRef dc = gdi::FindDc(hdc, "SetBkMode");
  if (!dc) {
    return 0;
  }
  if (mode != TRANSPARENT && mode != OPAQUE) {
    internal::Fail("SetBkMode", "unknown background mode");
    return 0;
  }
  return std::exchange(dc->bkMode, mode);
}

} // namespace win
