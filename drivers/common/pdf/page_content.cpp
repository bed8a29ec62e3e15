// Content streams of text pages.
#include "drivers/common/pdf/page_content.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "drivers/common/pdf/embedded_font.h"
#include "drivers/common/pdf/number_text.h"
#include "drivers/common/pdf/unicode_text.h"

namespace win::pdfwriter {
namespace {

constexpr double kObliqueSlant = 0.2126; // tan 12 degrees, as the screen slants
// Synthetic bold widens each stem by 1/24 em, as the screen's outlines grow.
constexpr double kBoldStroke = 1.0 / 24;
// A glyph this close to where the font's advance puts it needs no move
// (1/10000 em).
constexpr double kNoMove = 0.1;

void AppendColor(std::string &out, COLORREF color) {
  for (int shift = 0; shift <= 16; shift += 8) {
    AppendReal(out, ((color >> shift) & 0xFF) / 255.0, 3);
    out.push_back(' ');
  }
}

bool IsSpace(char32_t c) {
  return c == U' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

// Letters of the scripts written right to left (marks and digits are not).
bool IsRightToLeftLetter(char32_t c) {
  if ((c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED) ||
      (c >= 0x0591 && c <= 0x05C7) || (c >= 0x0660 && c <= 0x0669) ||
      (c >= 0x06F0 && c <= 0x06F9)) {
    return false;
  }
  return (c >= 0x05D0 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
         (c >= 0x1E800 && c <= 0x1EFFF);
}

// The characters of a part of the run's text.
std::u32string CharsOf(std::string_view text) {
  std::u32string chars;
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char c = DecodeUtf8(text, pos);
    chars.push_back(c.codepoint);
    pos += c.length;
  }
  return chars;
}

} // namespace

PageContent::PageContent(const PageSetup &setup) : setup_(setup) {
  begin();
}

void PageContent::begin() {
  out_.clear();
  inText_ = false;
  font_ = 0;
  fill_ = stroke_ = 0xFFFFFFFF;
  bold_ = false;
  lineWidth_ = -1;
  // Device pixels, y down from the printable area's top left corner.
  out_ += "q ";
  AppendReal(out_, 72.0 / setup_.pixelsPerInchX, 6);
  out_ += " 0 0 ";
  AppendReal(out_, -72.0 / setup_.pixelsPerInchY, 6);
  out_.push_back(' ');
  AppendReal(out_, setup_.offsetLeftPt, 3);
  out_.push_back(' ');
  AppendReal(out_, setup_.heightPt - setup_.offsetTopPt, 3);
  out_ += " cm\n";
}

void PageContent::beginText() {
  if (!inText_) {
    out_ += "BT\n";
    inText_ = true;
  }
}

void PageContent::endText() {
  if (inText_) {
    out_ += "ET\n";
    inText_ = false;
  }
}

void PageContent::setFill(COLORREF color) {
  color &= 0xFFFFFF;
  if (color != fill_) {
    AppendColor(out_, color);
    out_ += "rg\n";
    fill_ = color;
  }
}

void PageContent::setBold(bool bold, double lineWidth, COLORREF color) {
  if (bold != bold_) {
    out_ += bold ? "2 Tr\n" : "0 Tr\n";
    bold_ = bold;
  }
  if (!bold) {
    return;
  }
  if (std::fabs(lineWidth - lineWidth_) > 1e-3) {
    AppendReal(out_, lineWidth, 3);
    out_ += " w\n";
    lineWidth_ = lineWidth;
  }
  color &= 0xFFFFFF;
  if (color != stroke_) {
    AppendColor(out_, color);
    out_ += "RG\n";
    stroke_ = color;
  }
}

// The run in segments. A cluster that is one glyph for one character, whose
// ToUnicode entry is that character, is given back by its glyph (the
// entries are made here as glyphs are first met). Clusters that are not (a
// ligature, a conjunct, the missing-glyph box, a glyph met before for
// another character) carry their text as ActualText, one span for those
// that follow each other, up to a space, which stays a glyph of its own so
// that extractors keep words apart. Right to left, the glyphs are in visual
// order, and each cluster carries its own text: extractors place text by
// where it is drawn, and read the letters of a line back into logical order.
void PageContent::segment(const drv::GlyphRun &run, EmbeddedFont &font) {
  segments_.clear();
  const std::string_view text(run.text ? run.text : "", run.text ? run.textBytes : 0);
  if (text.empty()) {
    segments_.push_back({0, run.glyphCount, true, 0, 0});
    return;
  }
  const auto add = [&](int glyph, int glyphs, std::size_t at, std::size_t bytes, bool plain,
                       bool joins) {
    if (!segments_.empty() && !plain && !segments_.back().plain && joins) {
      Segment &last = segments_.back();
      last.glyphs += glyphs;
      const std::size_t end = std::max(last.textAt + last.textBytes, at + bytes);
      last.textAt = std::min(last.textAt, at);
      last.textBytes = end - last.textAt;
      return;
    }
    if (!segments_.empty() && plain && segments_.back().plain) {
      segments_.back().glyphs += glyphs;
      return;
    }
    segments_.push_back({glyph, glyphs, plain, at, bytes});
  };
  if (run.plain && !run.backward) {
    std::size_t pos = 0;
    for (int i = 0; i < run.glyphCount; ++i) {
      const unsigned id = run.glyphs[i].id;
      if (pos >= text.size()) {
        add(i, 1, pos, 0, true, true); // more glyphs than characters: nothing to give
        continue;
      }
      const Utf8Char c = DecodeUtf8(text, pos);
      // The missing-glyph box gives back the character it stands for only
      // through ActualText: one entry cannot hold every such character.
      const bool plain = id != 0 && font.mapsTo(id, c.codepoint);
      add(i, 1, pos, c.length, plain, !IsSpace(c.codepoint));
      pos += c.length;
    }
    if (pos < text.size() && !segments_.empty()) {
      segments_.back().plain = false; // characters left over: the last ones carry them
      segments_.back().textBytes = text.size() - segments_.back().textAt;
    }
    return;
  }
  bool valid = run.clusters && run.clusterCount > 0;
  std::size_t done = 0; // bytes of text used, from the start or (backward) the end
  int glyph = 0;
  for (int k = 0; valid && k < run.clusterCount; ++k) {
    const drv::RunCluster &c = run.clusters[k];
    valid = c.bytes >= 0 && c.glyphs >= 0 && done + c.bytes <= text.size() &&
            glyph + c.glyphs <= run.glyphCount;
    if (!valid) {
      break;
    }
    const std::size_t at =
        run.backward ? text.size() - done - static_cast<std::size_t>(c.bytes) : done;
    const std::u32string chars = CharsOf(text.substr(at, c.bytes));
    bool plain = false;
    if (c.glyphs == 1 && run.glyphs[glyph].id != 0) {
      const unsigned id = run.glyphs[glyph].id;
      if (chars.size() == 1) {
        plain = font.mapsTo(id, chars[0]) && !(run.backward && IsRightToLeftLetter(chars[0]));
      } else {
        font.mapIfFree(id, chars);
      }
    }
    const bool space = chars.size() == 1 && IsSpace(chars[0]);
    add(glyph, c.glyphs, at, static_cast<std::size_t>(c.bytes), plain, !space && !run.backward);
    done += static_cast<std::size_t>(c.bytes);
    glyph += c.glyphs;
  }
  if (!valid || done != text.size() || glyph != run.glyphCount) {
    // Clusters that do not add up: the whole run carries its text.
    segments_.assign(1, {0, run.glyphCount, false, 0, text.size()});
  }
}

void PageContent::moveTo(const drv::GlyphRun &run, double x, double y) {
  const drv::RunFace &f = run.face;
  AppendReal(out_, f.emX, 4);
  out_ += " 0 ";
  AppendReal(out_, f.oblique ? kObliqueSlant * f.emY : 0, 4);
  out_.push_back(' ');
  AppendReal(out_, -f.emY, 4);
  out_.push_back(' ');
  AppendReal(out_, x, 2);
  out_.push_back(' ');
  AppendReal(out_, y, 2);
  out_ += " Tm\n";
}

// The glyphs in TJ arrays: a number before a glyph moves it from where the
// advance of the glyph before left the pen (in 1/1000 em, positive to the
// left); a glyph off the line's baseline (a mark) starts a new array.
void PageContent::showGlyphs(const drv::GlyphRun &run, EmbeddedFont &font, int first, int end) {
  const double emX = run.face.emX;
  if (first >= end || emX <= 0) {
    return;
  }
  double pen = 0;
  double lineY = 0;
  bool open = false;  // inside [ ... ]
  bool inHex = false; // inside < ... >
  for (int i = first; i < end; ++i) {
    const drv::RunGlyph &g = run.glyphs[i];
    font.use(g.id);
    if (!open || std::fabs(g.y - lineY) > 1e-3) {
      if (open) {
        out_ += inHex ? ">] TJ\n" : "] TJ\n";
      }
      moveTo(run, g.x, g.y);
      out_.push_back('[');
      open = true;
      inHex = false;
      pen = g.x;
      lineY = g.y;
    }
    const double move = (pen - g.x) * 1000.0 / emX;
    if (std::fabs(move) >= kNoMove) {
      if (inHex) {
        out_.push_back('>');
        inHex = false;
      }
      const double written = std::round(move * 10) / 10;
      AppendReal(out_, written, 1);
      pen -= written * emX / 1000.0;
    }
    if (!inHex) {
      out_.push_back('<');
      inHex = true;
    }
    AppendHex16(out_, g.id);
    pen += font.width(g.id) * emX / 1000.0;
  }
  out_ += inHex ? ">] TJ\n" : "] TJ\n";
}

void PageContent::glyphs(const drv::GlyphRun &run, EmbeddedFont &font, int resource) {
  if (run.glyphCount <= 0 || !run.glyphs) {
    return;
  }
  segment(run, font);
  beginText();
  if (resource != font_) {
    out_ += "/F";
    AppendInt(out_, resource);
    out_ += " 1 Tf\n";
    font_ = resource;
  }
  setFill(run.color);
  setBold(run.face.embolden, run.face.emY * kBoldStroke, run.color);
  for (const Segment &s : segments_) {
    if (!s.plain) {
      out_ += "/Span <</ActualText <FEFF";
      AppendUtf16Hex(out_, std::string_view(run.text + s.textAt, s.textBytes));
      out_ += ">>> BDC\n";
    }
    showGlyphs(run, font, s.firstGlyph, s.firstGlyph + s.glyphs);
    if (!s.plain) {
      out_ += "EMC\n";
    }
  }
}

void PageContent::fill(const drv::FillRect &rect) {
  if (!(rect.width > 0) || !(rect.height > 0)) {
    return;
  }
  endText();
  setFill(rect.color);
  AppendReal(out_, rect.x, 2);
  out_.push_back(' ');
  AppendReal(out_, rect.y, 2);
  out_.push_back(' ');
  AppendReal(out_, rect.width, 2);
  out_.push_back(' ');
  AppendReal(out_, rect.height, 2);
  out_ += " re f\n";
}

std::string PageContent::take() {
  endText();
  out_ += "Q\n";
  std::string page = std::move(out_);
  begin();
  return page;
}

} // namespace win::pdfwriter
