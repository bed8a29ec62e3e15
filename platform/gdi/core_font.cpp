// The core's fonts: faces from fontconfig, unhinted advances from FreeType,
// scaled linearly into logical units, and glyphs drawn with cairo. Measuring
// does not depend on the device's pixels, so a page breaks its lines at the
// same places on the screen and on the printer.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gdi/charset.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font_match.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/paint.h"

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

// Control characters take a space's width and draw nothing.
bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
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

  Fit Measure(std::string_view text, LONG limit, int *prefixWidths) const override {
    double ems = 0;
    Fit fit{0, 0};
    std::size_t pos = 0;
    while (pos < text.size()) {
      const charset::Char c = charset::Decode(text, pos);
      ems += IsControl(c.codepoint) ? space_ : chain_->Lookup(c.codepoint).advance;
      const LONG width = Round(ems * emX_);
      if (width > limit) {
        break;
      }
      const std::size_t end = pos + c.length;
      if (prefixWidths) {
        std::fill(prefixWidths + pos, prefixWidths + end, width);
      }
      fit = {end, width};
      pos = end;
    }
    return fit;
  }

  bool Draw(Dc &dc, double x, double y, std::string_view text) const override {
    cairo_t *cr = dc.device->Canvas();
    if (!cr) {
      return false;
    }
    const Mapping &m = dc.mapping;
    const double baseline = m.DeviceY(y) + metrics_.tmAscent * std::fabs(m.ScaleY());
    std::vector<Run> runs;
    double ems = 0;
    for (std::size_t pos = 0; pos < text.size();) {
      const charset::Char c = charset::Decode(text, pos);
      pos += c.length;
      if (IsControl(c.codepoint)) {
        ems += space_;
        continue;
      }
      const Glyph g = chain_->Lookup(c.codepoint);
      if (runs.empty() || runs.back().face != g.face) {
        runs.push_back({g.face, {}});
      }
      runs.back().glyphs.push_back({g.index, m.DeviceX(x + ems * emX_), baseline});
      ems += g.advance;
    }

    cairo_save(cr);
    SetSourceColor(cr, dc.textColor);
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    for (const Run &run : runs) {
      const ChainFace &face = chain_->Faces()[run.face];
      cairo_set_font_face(cr, face.file->CairoFace(face.embolden));
      cairo_matrix_t matrix;
      cairo_matrix_init(&matrix, deviceEmX_, 0, face.oblique ? -kObliqueSlant * deviceEmY_ : 0,
                        deviceEmY_, 0, 0);
      cairo_set_font_matrix(cr, &matrix);
      cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
    }
    DrawLines(cr, m, x, baseline, ems * emX_);
    cairo_restore(cr);
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  }

private:
  struct Run {
    std::uint16_t face;
    std::vector<cairo_glyph_t> glyphs;
  };

  // Underline and strike-out bars across the run.
  void DrawLines(cairo_t *cr, const Mapping &m, double x, double baseline, double width) const {
    if (!underline_ && !strikeOut_) {
      return;
    }
    const double thickness = std::max(1.0, deviceEmY_ / 14);
    const double x0 = m.DeviceX(x);
    const double x1 = m.DeviceX(x + width);
    if (underline_) {
      cairo_rectangle(cr, std::min(x0, x1), baseline + deviceEmY_ / 10, std::fabs(x1 - x0),
                      thickness);
    }
    if (strikeOut_) {
      cairo_rectangle(cr, std::min(x0, x1), baseline - deviceEmY_ * 0.3, std::fabs(x1 - x0),
                      thickness);
    }
    cairo_fill(cr);
  }

  std::shared_ptr<const FontChain> chain_;
  bool underline_;
  bool strikeOut_;
  double emY_ = 0, emX_ = 0; // logical units
  double deviceEmX_ = 0, deviceEmY_ = 0;
  double space_ = 0; // ems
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
