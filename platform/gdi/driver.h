// The printer driver interface. A driver is a loadable module <NAME>.DRV in
// the system directory that exports GetPrinterDriver (this table) and
// DEVICEMODE (its setup dialog). The GDI core calls only the table; slots a
// driver leaves empty fall back to the core's own code.
#pragma once

#include "platform/types.h"

typedef struct _cairo cairo_t;

namespace win::drv {

constexpr int DRIVER_VERSION = 1;

// Page geometry in device pixels, and the paper it sits on.
struct Geometry {
  int horzRes;    // printable width, device pixels
  int vertRes;    // printable height
  int logPixelsX; // pixels per inch
  int logPixelsY;
  int textCaps;        // TC_* bits
  double paperWidthPt; // the sheet, in PostScript points
  double paperHeightPt;
  double offsetLeftPt; // where the printable area starts on the sheet
  double offsetTopPt;
};

// One font as the driver reports it: lf in device pixels, the type bits
// (RASTER_FONTTYPE, DEVICE_FONTTYPE).
struct FontInfo {
  LOGFONT lf;
  TEXTMETRIC tm;
  int type;
};
using FontCallback = int (*)(const FontInfo *font, void *context); // 0 stops

// Asked during every page end; nonzero to go on. code is 0, or SP_OUTOFDISK
// and the like when the spool failed.
using AbortQuery = int (*)(void *context, int code);

struct Device; // the driver's own state for one device context

struct PrinterDriver {
  int version; // DRIVER_VERSION
  const char *name;

  // Mandatory. open returns nullptr when the device cannot be used.
  Device *(*open)(const char *device, const char *port);
  void (*close)(Device *dev);
  void (*geometry)(Device *dev, Geometry *out);

  // Optional fonts: nullptr lists fontconfig's scalable families as device
  // vector fonts (type DEVICE_FONTTYPE), alphabetically, one per family for a
  // null face and every style for a face.
  int (*enumFonts)(Device *dev, const char *face, FontCallback cb, void *context);

  // Optional metrics and output for a realised font (lf in device pixels).
  // nullptr uses the core's FreeType metrics and cairo drawing.
  void (*textMetrics)(Device *dev, const LOGFONT *lf, TEXTMETRIC *out);
  // Widths of each byte prefix: widths[i] is the extent of bytes 0..i.
  void (*measure)(Device *dev, const LOGFONT *lf, const char *text, int count, int *widths);
  void (*textOut)(Device *dev, const LOGFONT *lf, int x, int y, const char *text, int count);
  // Called for TabbedTextOut before the core's expansion; return nonzero when
  // the driver drew it itself.
  int (*tabbedTextOut)(Device *dev, const LOGFONT *lf, int x, int y, const char *text, int count,
                       int tabOrigin);
  void (*patBlt)(Device *dev, int x, int y, int width, int height);

  // Documents. startDoc > 0 on success. pageContext is the cairo context of
  // the current page (device pixels), or nullptr for drivers that draw
  // themselves. endPage calls query several times; it returns > 0 to go on,
  // or a SP_* error after which the job is cancelled and its spool removed.
  int (*startDoc)(Device *dev, const char *docName, AbortQuery query, void *context);
  cairo_t *(*pageContext)(Device *dev);
  int (*endPage)(Device *dev);
  int (*endDoc)(Device *dev);
  void (*abortDoc)(Device *dev);
};

} // namespace win::drv

// Exported by every driver module with C linkage.
extern "C" {
typedef const win::drv::PrinterDriver *(*GETPRINTERDRIVERPROC)();
typedef void (*DEVICEMODEPROC)(win::HWND owner, win::HMODULE module, const char *device,
                               const char *port);
}
