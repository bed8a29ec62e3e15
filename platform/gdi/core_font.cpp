// The core's fonts: faces from fontconfig, text shaped with HarfBuzz on their
// unhinted outlines, scaled linearly into logical units, and glyphs drawn
// with cairo in visual order. Measuring
// does not depend on the device's pixels, so a page breaks its lines at the
// same places on the screen and on the printer.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/font_match.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/glyph_log.h"
#include "platform/gdi/paint.h"
#include "platform/gdi/shaper.h"
#include "platform/kernel/charset.h"

namespace win::gdi {
namespace {

constexpr BYTE TMPF_FIXED_PITCH = 0x01; // set for a variable pitch, as the platform has it
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr BYTE TMPF_DEVICE = 0x08;
constexpr double kObliqueSlant = 0.2126; // tan 12 degrees
constexpr double kDefaultPoints = 12;

LONG Round(double v) {
  return static_cast<LONG>(std::lround(v));
}

class CoreFont final : public RealizedFont {
public:
  CoreFont(const Dc &dc, const LOGFONT &lf, std::shared_ptr<const FontChain> chain)
      : chain_(std::move(chain)), underline_(lf.lfUnderline != 0), strikeOut_(lf.lfStrikeOut != 0) {
    const FontFile &file = *chain_->Faces()[0].file;
    const Mapping &m = dc.mapping;
    const double cell = file.Ascent() + file.Descent();
    if (lf.lfHeight < 0) {
      emY_ = -static_cast<double>(lf.lfHeight);
    } else if (lf.lfHeight > 0) {
      emY_ = lf.lfHeight / (cell > 0 ? cell : 1.0);
    } else {
      emY_ = m.LogicalHeight(kDefaultPoints * dc.device->Caps(LOGPIXELSY) / 72.0);
    }
    if (lf.lfWidth != 0) {
      emX_ = std::abs(static_cast<double>(lf.lfWidth)) / file.AverageWidth();
    } else {
      // The face's own proportions on the device, with the average width
      // made whole: a context that asks for this font at its own average
      // width gets the very same widths, and breaks lines the same way.
      const double natural = m.LogicalWidth(m.DeviceHeight(emY_));
      const double average = std::round(natural * file.AverageWidth());
      emX_ = average >= 1 ? average / file.AverageWidth() : natural;
    }
    deviceEmX_ = m.DeviceWidth(emX_);
    deviceEmY_ = m.DeviceHeight(emY_);
    space_ = chain_->Lookup(U' ').advance;

    TEXTMETRIC &tm = metrics_;
    tm.tmAscent = Round(file.Ascent() * emY_);
    tm.tmDescent = Round(file.Descent() * emY_);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - Round(emY_));
    tm.tmExternalLeading = Round(file.ExternalLeading() * emY_);
    tm.tmAveCharWidth = Round(file.AverageWidth() * emX_);
    tm.tmMaxCharWidth = Round(file.MaxAdvance() * emX_);
    tm.tmWeight = chain_->Weight();
    tm.tmItalic = chain_->Italic() ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmPitchAndFamily = static_cast<BYTE>((file.FixedPitch() ? 0 : TMPF_FIXED_PITCH) |
                                            TMPF_VECTOR | (file.IsTrueType() ? TMPF_TRUETYPE : 0) |
                                            (dc.device->IsPrinter() ? TMPF_DEVICE : 0) |
                                            (lf.lfPitchAndFamily & 0xF0));
    tm.tmCharSet = lf.lfCharSet;
    tm.tmDigitizedAspectX = dc.device->Caps(LOGPIXELSX);
    tm.tmDigitizedAspectY = dc.device->Caps(LOGPIXELSY);
    face_ = file.Family();
  }

  // Shaped widths, summed cluster by cluster in logical order; a fit ends
  // only where a cluster that stands alone begins.
  Fit Measure(std::string_view text, LONG limit, int *prefixWidths,
              RunLevels levels) const override {
    std::size_t fitBytes = 0;
    double fitWidth = 0; // logical units, not yet rounded
    double ems = 0;
    // A width rounds past a limit of 0 or more exactly when it reaches the
    // limit and a half (Round takes halves up): no rounding per cluster.
    const double reach = limit + 0.5;
    const auto commit = [&](std::size_t end) {
      const double width = ems * emX_;
      if (limit >= 0 ? width >= reach : Round(width) > limit) {
        return false;
      }
      if (prefixWidths) {
        std::fill(prefixWidths + fitBytes, prefixWidths + end, Round(width));
      }
      fitBytes = end;
      fitWidth = width;
      return true;
    };
    bool fits = true;
    SharedItemMemo().ForEach(*chain_, text, levels, space_, [&](const Item &item) {
      if (item.latin) {
        // Each character a cluster of its own, as its shaping gives.
        for (std::size_t pos = item.begin; pos < item.end;) {
          const charset::Char c = charset::Decode(text, pos);
          if (pos > fitBytes && !commit(pos)) {
            fits = false;
            return false;
          }
          ems += item.latin->advance[c.codepoint];
          pos += static_cast<std::size_t>(c.length);
        }
        return true;
      }
      for (const ShapedCluster &c : item.shaped->clusters) {
        const std::size_t begin = item.begin + c.begin;
        if (!c.joinsPrevious && begin > fitBytes && !commit(begin)) {
          fits = false;
          return false;
        }
        ems += c.advance;
      }
      return true;
    });
    if (fits && text.size() > fitBytes) {
      commit(text.size());
    }
    return {fitBytes, Round(fitWidth)};
  }

  bool Draw(Dc &dc, double x, double y, std::string_view text, RunLevels levels) const override {
    const bool handsRuns = dc.device->DrawsGlyphs();
    cairo_t *cr = handsRuns ? nullptr : dc.device->Canvas();
    if (!handsRuns && !cr) {
      return false;
    }
    std::vector<Item> items;
    items.reserve(16);
    bool reorder = levels.levels && levels.levels->Rtl();
    SharedItemMemo().ForEach(*chain_, text, levels, space_, [&](const Item &item) {
      reorder = reorder || item.level != 0;
      items.push_back(item);
      return true;
    });
    if (reorder) {
      OrderVisually(text, levels, items);
    }
    const Mapping &m = dc.mapping;
    const double baseline = m.DeviceY(y) + metrics_.tmAscent * std::fabs(m.ScaleY());
    std::vector<GlyphRun> runs;
    double ems = 0;
    for (const Item &item : items) {
      if (item.control) {
        ems += item.shaped->advance;
        continue;
      }
      const ShapedItem &shaped = item.latin ? LatinPart() : *item.shaped;
      const bool rtl = (item.level & 1) != 0;
      if (runs.empty() || !runs.back().Continues(item, rtl)) {
        runs.push_back({item.face, rtl, item.begin, item.end, {}, {}, true, 0});
        runs.back().glyphs.reserve(text.size());
      }
      GlyphRun &run = runs.back();
      for (std::size_t pos = item.begin; item.latin && pos < item.end;) {
        const charset::Char c = charset::Decode(text, pos);
        run.glyphs.push_back({item.latin->glyph[c.codepoint], m.DeviceX(x + ems * emX_), baseline});
        ems += item.latin->advance[c.codepoint];
        pos += static_cast<std::size_t>(c.length);
      }
      for (const ShapedGlyph &g : shaped.glyphs) {
        run.glyphs.push_back(
            {g.index, m.DeviceX(x + (ems + g.xOffset) * emX_), baseline - g.yOffset * deviceEmY_});
        ems += g.advance;
      }
      run.penEnd = m.DeviceX(x + ems * emX_);
      run.Add(item, shaped);
    }
    if (handsRuns) {
      HandRuns(dc, runs, text);
      DrawLines(dc, nullptr, x, baseline, ems * emX_);
      return true;
    }

    cairo_save(cr);
    SetSourceColor(cr, dc.textColor);
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    for (GlyphRun &run : runs) {
      if (run.glyphs.empty()) {
        continue;
      }
      const ChainFace &face = chain_->Faces()[run.face];
      cairo_set_font_face(cr, face.file->CairoFace(face.embolden));
      cairo_matrix_t matrix;
      cairo_matrix_init(&matrix, deviceEmX_, 0, face.oblique ? -kObliqueSlant * deviceEmY_ : 0,
                        deviceEmY_, 0, 0);
      cairo_set_font_matrix(cr, &matrix);
      const int glyphs = static_cast<int>(run.glyphs.size());
      if (GlyphLogOn()) {
        LogRun(run, face, text);
      }
      if (run.plain || !run.TextValid()) {
        cairo_show_glyphs(cr, run.glyphs.data(), glyphs);
        continue;
      }
      // With the text and its clusters, the PDF gives back the characters.
      const std::string utf8 = run.Utf8(text);
      std::vector<cairo_text_cluster_t> clusters = run.Clusters();
      bool backward = run.rtl;
      if (backward && !ChunksWholeFromStart(utf8, clusters)) {
        std::reverse(run.glyphs.begin(), run.glyphs.end());
        std::reverse(clusters.begin(), clusters.end());
        backward = false;
      }
      cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), run.glyphs.data(),
                             glyphs, clusters.data(), static_cast<int>(clusters.size()),
                             backward ? CAIRO_TEXT_CLUSTER_FLAG_BACKWARD
                                      : static_cast<cairo_text_cluster_flags_t>(0));
    }
    DrawLines(dc, cr, x, baseline, ems * emX_);
    cairo_restore(cr);
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  }

private:
  // Glyphs of items that follow each other, in one face and one direction,
  // drawn at once. Runs whose glyphs alone give their text back (plain) are
  // drawn as glyphs; the others with their text and its clusters.
  struct GlyphRun {
    std::uint16_t face;
    bool rtl;
    std::size_t begin, end; // bytes of the run's text
    std::vector<cairo_glyph_t> glyphs;
    std::vector<const ShapedItem *> parts; // in visual order
    bool plain = true;
    double penEnd = 0; // device x where the pen stops

    // Right to left, the next item drawn comes before this text.
    bool Continues(const Item &item, bool itemRtl) const {
      return item.face == face && itemRtl == rtl && (rtl ? item.end == begin : item.begin == end);
    }
    void Add(const Item &item, const ShapedItem &shaped) {
      parts.push_back(&shaped);
      plain = plain && shaped.plain;
      if (rtl) {
        begin = item.begin;
      } else {
        end = item.end;
      }
    }
    bool TextValid() const {
      return std::all_of(parts.begin(), parts.end(),
                         [](const ShapedItem *p) { return p->textValid; });
    }
    // The run's part of text (what is drawn), as UTF-8.
    std::string Utf8(std::string_view text) const {
      return charset::ToUtf8(text.substr(begin, end - begin));
    }
    // The clusters in glyph order.
    std::vector<cairo_text_cluster_t> Clusters() const {
      std::vector<cairo_text_cluster_t> out;
      for (const ShapedItem *p : parts) {
        out.insert(out.end(), p->textClusters.begin(), p->textClusters.end());
      }
      return out;
    }
  };

  // Gives each run to a device that writes its pages itself: its glyphs,
  // its text and clusters, and the face that drew it.
  void HandRuns(Dc &dc, const std::vector<GlyphRun> &runs, std::string_view text) const {
    for (const GlyphRun &run : runs) {
      if (run.glyphs.empty()) {
        continue;
      }
      const ChainFace &face = chain_->Faces()[run.face];
      if (GlyphLogOn()) {
        LogRun(run, face, text);
      }
      glyphs_.clear();
      for (const cairo_glyph_t &g : run.glyphs) {
        glyphs_.push_back({static_cast<unsigned>(g.index), g.x, g.y});
      }
      clusters_.clear();
      if (!run.plain && run.TextValid()) {
        for (const cairo_text_cluster_t &c : run.Clusters()) {
          clusters_.push_back({c.num_bytes, c.num_glyphs});
        }
      }
      // The text goes with every run, clusters or not: the missing-glyph
      // box and a cluster that cannot be told apart still give it back.
      // ASCII is UTF-8 as it stands.
      std::string_view runText = text.substr(run.begin, run.end - run.begin);
      if (!std::all_of(runText.begin(), runText.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        utf8_ = run.Utf8(text);
        runText = utf8_;
      }
      drv::GlyphRun out{};
      out.face = {face.file->Path().c_str(),
                  face.file->Index(),
                  deviceEmX_,
                  deviceEmY_,
                  face.embolden,
                  face.oblique};
      out.glyphs = glyphs_.data();
      out.glyphCount = static_cast<int>(glyphs_.size());
      out.text = runText.data();
      out.textBytes = static_cast<int>(runText.size());
      out.clusters = clusters_.empty() ? nullptr : clusters_.data();
      out.clusterCount = static_cast<int>(clusters_.size());
      out.backward = run.rtl;
      out.plain = run.plain;
      out.color = dc.textColor;
      dc.device->DrawGlyphs(out);
    }
  }

  // cairo checks a run's clusters against its text from the start, even
  // clusters that run backward: that check fails, and leaves the context
  // failing every later call, once their lengths cut the text inside a
  // character (a space between two-byte Arabic letters). Such a run is given
  // with its glyphs and clusters reversed, each glyph where it was.
  static bool ChunksWholeFromStart(const std::string &utf8,
                                   const std::vector<cairo_text_cluster_t> &clusters) {
    std::size_t pos = 0;
    for (const cairo_text_cluster_t &c : clusters) {
      pos += static_cast<std::size_t>(c.num_bytes);
      if (pos < utf8.size() && (static_cast<unsigned char>(utf8[pos]) & 0xC0) == 0x80) {
        return false;
      }
    }
    return true;
  }

  static void LogRun(const GlyphRun &run, const ChainFace &face, std::string_view text) {
    test::GlyphRunRecord record{face.file->Family(), run.rtl, {}, {}, run.Utf8(text), run.penEnd};
    for (const cairo_glyph_t &g : run.glyphs) {
      record.glyphs.push_back(static_cast<unsigned>(g.index));
      record.x.push_back(g.x);
    }
    LogGlyphRun(std::move(record));
  }

  // Puts the items in visual order: each lies at one level, so it stays
  // together, and goes where its first character goes.
  static void OrderVisually(std::string_view text, RunLevels levels, std::vector<Item> &items) {
    std::vector<char32_t> chars;
    std::vector<std::uint8_t> lv;
    std::vector<int> firstChar(items.size());
    std::size_t next = 0;
    for (std::size_t pos = 0; pos < text.size();) {
      const charset::Char c = charset::Decode(text, pos);
      while (next < items.size() && items[next].begin <= pos) {
        firstChar[next++] = static_cast<int>(chars.size());
      }
      chars.push_back(c.codepoint);
      lv.push_back(levels.levels ? levels.levels->At(levels.offset + pos) : 0);
      pos += static_cast<std::size_t>(c.length);
    }
    const bool rtl = levels.levels && levels.levels->Rtl();
    const std::vector<int> visual = bidi::VisualPositions(chars, std::move(lv), rtl);
    std::vector<std::pair<int, std::size_t>> order;
    for (std::size_t i = 0; i < items.size(); ++i) {
      order.emplace_back(visual[static_cast<std::size_t>(firstChar[i])], i);
    }
    std::sort(order.begin(), order.end());
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const auto &[position, index] : order) {
      sorted.push_back(std::move(items[index]));
    }
    items = std::move(sorted);
  }

  // Underline and strike-out bars across the run, in the text's colour: on
  // cr, or (with none) through the device's fills.
  void DrawLines(Dc &dc, cairo_t *cr, double x, double baseline, double width) const {
    if (!underline_ && !strikeOut_) {
      return;
    }
    const double thickness = std::max(1.0, deviceEmY_ / 14);
    const double x0 = dc.mapping.DeviceX(x);
    const double x1 = dc.mapping.DeviceX(x + width);
    const auto bar = [&](double top) {
      if (cr) {
        cairo_rectangle(cr, std::min(x0, x1), top, std::fabs(x1 - x0), thickness);
      } else {
        dc.device->FillRect({std::min(x0, x1), top, std::fabs(x1 - x0), thickness, dc.textColor});
      }
    };
    if (underline_) {
      bar(baseline + deviceEmY_ / 10);
    }
    if (strikeOut_) {
      bar(baseline - deviceEmY_ * 0.3);
    }
    if (cr) {
      cairo_fill(cr);
    }
  }

  std::shared_ptr<const FontChain> chain_;
  bool underline_;
  bool strikeOut_;
  double emY_ = 0, emX_ = 0; // logical units
  double deviceEmX_ = 0, deviceEmY_ = 0;
  double space_ = 0; // ems
  // HandRuns' buffers, kept from one call to the next: a page hands over a
  // run per line.
  mutable std::vector<drv::RunGlyph> glyphs_;
  mutable std::vector<drv::RunCluster> clusters_;
  mutable std::string utf8_;
};

} // namespace

std::unique_ptr<RealizedFont> RealizeCoreFont(const Dc &dc, const LOGFONT &lf) {
  FontRequest request;
  request.face.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  request.weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
  request.italic = lf.lfItalic != 0;
  request.pitchAndFamily = lf.lfPitchAndFamily;
  auto chain = MatchFont(request);
  if (!chain) {
    return nullptr;
  }
  return std::make_unique<CoreFont>(dc, lf, std::move(chain));
}

} // namespace win::gdi
