// The back end of a device context: one implementation per kind of device
// (a pixel surface, a printer behind its driver). The core asks it for its
// capabilities and for a cairo context to draw on; a device that measures or
// draws text itself (the test driver) says so and gets those calls instead.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/driver.h"

namespace win::gdi {

class Device {
public:
  virtual ~Device() = default;

  virtual int Caps(int index) const = 0;
  virtual bool IsPrinter() const { return false; }
  // A printer's sheet in device pixels; false for a device without one.
  virtual bool PaperSize(POINT &) const { return false; }
  // Where the core draws, in device pixels; nullptr when there is nothing to
  // draw on now (a printer outside a page).
  virtual cairo_t *Canvas() = 0;

  // Text measured by the device itself, lf in device pixels.
  virtual bool MeasuresText() const { return false; }
  virtual void TextMetrics(const LOGFONT &, TEXTMETRIC &) {}
  virtual void Measure(const LOGFONT &, std::string_view, int *) {}
  // Text and fills drawn by the device itself; false leaves them to the core.
  virtual bool TextOut(const LOGFONT &, int, int, std::string_view) { return false; }
  virtual bool TabbedTextOut(const LOGFONT &, int, int, std::string_view, int) { return false; }
  virtual bool PatBlt(int, int, int, int) { return false; }
  // A device that writes its pages itself takes the core's shaped glyph runs
  // and fills, in device pixels, in place of a Canvas.
  virtual bool DrawsGlyphs() const { return false; }
  virtual void DrawGlyphs(const drv::GlyphRun &) {}
  virtual void FillRect(const drv::FillRect &) {}

  // The settings of this context only (CreateDC's initData); false when the
  // device refuses them.
  virtual bool SetMode(const DEVMODE &) { return false; }

  // The device's own font list; false falls back to the core's listing.
  virtual bool EnumFonts(const char *, drv::FontCallback, void *, int &) { return false; }

  // Documents, for printers. Results as the driver table gives them.
  virtual int StartDoc(const char *, drv::AbortQuery, void *) { return SP_ERROR; }
  virtual int EndPage() { return SP_ERROR; }
  virtual int EndDoc() { return SP_ERROR; }
  virtual void AbortDoc() {}
  // What the last EndDoc delivered; false when nothing, or it cannot say.
  virtual bool Delivery(int &, std::string &) { return false; }
};

} // namespace win::gdi
