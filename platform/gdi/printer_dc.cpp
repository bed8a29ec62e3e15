// Printer device contexts: a device behind a driver's table.
#include <cmath>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/driver_loader.h"
#include "platform/gdi/gdi.h"
#include "platform/internal/errors.h"

namespace win {
namespace gdi {
namespace {

// Puts a driver's table of functions behind the Device interface. CreateDC loads the table, opens
// the device, wraps it, applies the caller's settings and checks the page geometry before it
// registers the context. The geometry is kept in the object, and Caps and PaperSize answer from
// that copy. The open, close and geometry entries are called untested, so a driver must have them;
// other entries may be null, and the methods or the queries beside them account for that.
class PrinterDevice final : public Device {
public:
  // Takes over dev, which the destructor closes.
  PrinterDevice(const drv::PrinterDriver *driver, drv::Device *dev) : driver_(driver), dev_(dev) {
    driver_->geometry(dev_, &geometry_);
  }
  // The mode changes the page: the geometry is asked for again.
  bool SetMode(const DEVMODE &mode) override {
    // A driver without setMode refuses all settings. On refusal the stored geometry stays as it
    // was.
    if (!driver_->setMode || driver_->setMode(dev_, &mode) <= 0) {
      return false;
    }
    driver_->geometry(dev_, &geometry_);
    return true;
  }
  ~PrinterDevice() override { driver_->close(dev_); }
  // A copy would close the same dev a second time.
  PrinterDevice(const PrinterDevice &) = delete;
  PrinterDevice &operator=(const PrinterDevice &) = delete;

  int Caps(int index) const override {
    switch (index) {
    case HORZRES:
      return geometry_.horzRes;
    case VERTRES:
      return geometry_.vertRes;
    case LOGPIXELSX:
      return geometry_.logPixelsX;
    case LOGPIXELSY:
      return geometry_.logPixelsY;
    case TEXTCAPS:
      return geometry_.textCaps;
    default:
      return 0;
    }
  }
  bool IsPrinter() const override { return true; }
  bool PaperSize(POINT &out) const override {
    // Paper is given in points, 72 to the inch: 612 points at 300 pixels per inch are 612 * 300 /
    // 72 = 2550 pixels.
    out.x = std::lround(geometry_.paperWidthPt * geometry_.logPixelsX / 72.0);
    out.y = std::lround(geometry_.paperHeightPt * geometry_.logPixelsY / 72.0);
    return out.x > 0 && out.y > 0;
  }
  cairo_t *Canvas() override { return driver_->pageContext ? driver_->pageContext(dev_) : nullptr; }

  // Both entries are needed, because TextMetrics and Measure call them without a test. Ask this
  // first.
  bool MeasuresText() const override { return driver_->textMetrics && driver_->measure; }
  void TextMetrics(const LOGFONT &lf, TEXTMETRIC &out) override {
    driver_->textMetrics(dev_, &lf, &out);
  }
  void Measure(const LOGFONT &lf, std::string_view text, int *widths) override {
    // The length goes along because a string_view need not end in a null byte.
    driver_->measure(dev_, &lf, text.data(), static_cast<int>(text.size()), widths);
  }
  bool TextOut(const LOGFONT &lf, int x, int y, std::string_view text) override {
    if (!driver_->textOut) {
      return false;
    }
    driver_->textOut(dev_, &lf, x, y, text.data(), static_cast<int>(text.size()));
    return true;
  }
  bool TabbedTextOut(const LOGFONT &lf, int x, int y, std::string_view text,
                     int tabOrigin) override {
    // False means either that the driver has no such entry or that it returned 0.
    return driver_->tabbedTextOut &&
           driver_->tabbedTextOut(dev_, &lf, x, y, text.data(), static_cast<int>(text.size()),
                                  tabOrigin) != 0;
  }
  bool PatBlt(int x, int y, int width, int height) override {
    if (!driver_->patBlt) {
      return false;
    }
    driver_->patBlt(dev_, x, y, width, height);
    return true;
  }
  // DrawGlyphs and FillRect rely on this answer in the same way, and one entry without the other
  // does not count.
  bool DrawsGlyphs() const override { return driver_->drawGlyphs && driver_->fillRect; }
  void DrawGlyphs(const drv::GlyphRun &run) override { driver_->drawGlyphs(dev_, &run); }
  void FillRect(const drv::FillRect &rect) override { driver_->fillRect(dev_, &rect); }
  bool EnumFonts(const char *face, drv::FontCallback cb, void *context, int &result) override {
    if (!driver_->enumFonts) {
      return false;
    }
    // The driver's own result goes out through result, which is left unset when the method returns
    // false.
    result = driver_->enumFonts(dev_, face, cb, context);
    return true;
  }

  int StartDoc(const char *name, drv::AbortQuery query, void *context) override {
    // A missing entry is reported as SP_ERROR, as in EndPage and EndDoc, so the caller sees a
    // failed job step.
    return driver_->startDoc ? driver_->startDoc(dev_, name, query, context) : SP_ERROR;
  }
  int EndPage() override { return driver_->endPage ? driver_->endPage(dev_) : SP_ERROR; }
  int EndDoc() override { return driver_->endDoc ? driver_->endDoc(dev_) : SP_ERROR; }
  void AbortDoc() override {
    if (driver_->abortDoc) {
      driver_->abortDoc(dev_);
    }
  }
  bool Delivery(int &pages, std::string &where) override {
    if (!driver_->delivery) {
      return false;
    }
    char text[4096] = {};
    if (driver_->delivery(dev_, &pages, text, sizeof text) <= 0) {
      return false;
    }
    // Ends the text even if the driver filled the whole buffer.
    text[sizeof text - 1] = '\0';
    where = text;
    return true;
  }

private:
  const drv::PrinterDriver *driver_;
  drv::Device *dev_;
  drv::Geometry geometry_{};
};

} // namespace
} // namespace gdi

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void *initData) {
  const drv::PrinterDriver *table = gdi::LoadPrinterDriver(driver ? driver : "");
  if (!table) {
    return 0;
  }
  drv::Device *dev = table->open(device ? device : "", port ? port : "");
  if (!dev) {
    internal::Fail("CreateDC", std::string("the driver cannot open the device \"") +
                                   (device ? device : "") + "\"");
    return 0;
  }
  // From here the wrapper owns dev, so the early returns below close it.
  auto printer = std::make_unique<gdi::PrinterDevice>(table, dev);
  // Null initData keeps the driver's own settings; anything else is read as a DEVMODE.
  if (initData && !printer->SetMode(*static_cast<const DEVMODE *>(initData))) {
    internal::Fail("CreateDC", std::string("the driver refuses these settings for \"") +
                                   (device ? device : "") + "\"");
    return 0;
  }
  // Checked after SetMode, since new settings can change the geometry.
  if (printer->Caps(HORZRES) <= 0 || printer->Caps(VERTRES) <= 0 ||
      printer->Caps(LOGPIXELSX) <= 0 || printer->Caps(LOGPIXELSY) <= 0) {
    internal::Fail("CreateDC", "the driver reports no usable page geometry");
    return 0;
  }
  return gdi::AddDc(std::move(printer));
}

} // namespace win
