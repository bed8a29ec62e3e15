// The printer driver interface. A driver is a loadable module <NAME>.DRV in
// the system directory that exports GetPrinterDriver (this table) and
// DEVICEMODE (its setup dialog). The GDI core calls only the table; slots a
// driver leaves empty fall back to the core's own code.
#pragma once

#include "platform/types.h"

typedef struct _cairo cairo_t;

namespace win::drv {

constexpr int DRIVER_VERSION = 2;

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

// One font as the driver reports it: lf and tm in device pixels, the type
// bits (RASTER_FONTTYPE, DEVICE_FONTTYPE). The core converts them to the
// context's logical units before the program sees them.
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

// A face that drew a glyph run: its font file and the face's index in it
// (fallback faces take part in a run's line, so a run names its own), at
// its size, with any slant or bold the core made up for a face without one.
struct RunFace {
  const char *file; // path of the font file
  int index;        // face index inside the file
  double emX;       // the em in device pixels, across and down
  double emY;
  bool embolden; // synthetic bold
  bool oblique;  // synthetic slant
};

struct RunGlyph {
  unsigned id; // glyph id of the face
  double x;    // origin on the baseline, device pixels of the page
  double y;
};

// As many bytes of the run's text as glyphs that draw them, in glyph order.
struct RunCluster {
  int bytes;
  int glyphs;
};

// A run of glyphs shaped by the core: one face, one direction, one colour.
// text is the UTF-8 of the characters drawn, in logical order; clusters tie
// them to the glyphs (backward for a right-to-left run, as the glyphs are in
// visual order). plain: each glyph is the face's own for one character in
// turn, left to right, so the glyphs alone give the text back.
struct GlyphRun {
  RunFace face;
  const RunGlyph *glyphs;
  int glyphCount;
  const char *text;
  int textBytes;
  const RunCluster *clusters;
  int clusterCount;
  bool backward;
  bool plain;
  COLORREF color;
};

// A filled rectangle in device pixels of the page: a background, a rule, an
// underline.
struct FillRect {
  double x;
  double y;
  double width;
  double height;
  COLORREF color;
};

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
  // nullptr uses the core's FreeType metrics and cairo drawing. The core
  // measures with the driver only when both textMetrics and measure are set;
  // textOut, tabbedTextOut and patBlt each fall back on their own.
  void (*textMetrics)(Device *dev, const LOGFONT *lf, TEXTMETRIC *out);
  // Widths of each byte prefix: widths[i] is the extent of bytes 0..i.
  void (*measure)(Device *dev, const LOGFONT *lf, const char *text, int count, int *widths);
  void (*textOut)(Device *dev, const LOGFONT *lf, int x, int y, const char *text, int count);
  // Called for TabbedTextOut with the default tab stops (none given) before
  // the core's expansion; return nonzero when the driver drew it itself.
  // With stops of its own, the core expands the tabs and calls textOut (or
  // draws) for each piece.
  int (*tabbedTextOut)(Device *dev, const LOGFONT *lf, int x, int y, const char *text, int count,
                       int tabOrigin);
  void (*patBlt)(Device *dev, int x, int y, int width, int height);

  // Documents. The life of a document on one device, as the core drives it:
  //
  //   startDoc            the document and its first page begin; > 0 on
  //                       success, anything else and there is no document.
  //   pageContext         the cairo context of the page in progress (device
  //                       pixels), asked for whenever the core draws; nullptr
  //                       outside a document, or for a driver that draws
  //                       itself through the slots above.
  //   endPage             ends the page in progress, which may be blank (a
  //                       NEWFRAME with nothing drawn ejects a blank sheet),
  //                       and begins the next. It calls query several times
  //                       (as a banding driver would, between its bands),
  //                       with 0, or a SP_* code when its spool failed. It
  //                       returns > 0 to go on. When query answers 0 it
  //                       returns SP_APPABORT; on a failure of its own, the
  //                       SP_* code. Either way the job is cancelled there:
  //                       the driver removes its spool, and the core calls no
  //                       endPage, endDoc or abortDoc for that document again.
  //   endDoc              ends the document. The page begun by the last
  //                       endPage (or by startDoc) has nothing on it: the core
  //                       ends a page with drawing on it first. The driver
  //                       drops that empty page; a document that ended no page
  //                       produces no output at all.
  //   abortDoc            abandons an open document (its context was deleted
  //                       before ENDDOC): no output, the spool removed.
  //
  // The core never calls endPage or endDoc outside a document, and never
  // calls startDoc while one is open on the device.
  int (*startDoc)(Device *dev, const char *docName, AbortQuery query, void *context);
  cairo_t *(*pageContext)(Device *dev);
  int (*endPage)(Device *dev);
  int (*endDoc)(Device *dev);
  void (*abortDoc)(Device *dev);

  // Optional: what the last endDoc delivered, its pages and where it went
  // (the file written, or the queue and job), in at most size bytes with the
  // NUL. 0 when it delivered nothing; nullptr for a driver that cannot say.
  int (*delivery)(Device *dev, int *pages, char *where, int size);

  // Optional: a driver that writes its pages itself sets both, and gets every
  // glyph run and fill of the page in progress in place of a pageContext
  // (which it leaves nullptr). The core keeps the shaping and the layout.
  void (*drawGlyphs)(Device *dev, const GlyphRun *run);
  void (*fillRect)(Device *dev, const FillRect *rect);

  // Optional: the settings of this device context only (CreateDC's initData),
  // laid over what the driver read from its own settings, in memory: nothing
  // is written. Called once, after open and before geometry. > 0 when the
  // driver takes them; else CreateDC fails.
  int (*setMode)(Device *dev, const DEVMODE *mode);

  // Optional, asked with no device open: the queue that the driver's
  // printing system names as its default, in at most size bytes with the
  // NUL. > 0 when there is one, 0 when there is none, < 0 when the system
  // cannot be asked within timeoutMs.
  int (*defaultQueue)(char *queue, int size, int timeoutMs);
};

} // namespace win::drv

// Exported by every driver module with C linkage.
extern "C" {
typedef const win::drv::PrinterDriver *(*GETPRINTERDRIVERPROC)();
typedef void (*DEVICEMODEPROC)(win::HWND owner, win::HMODULE module, const char *device,
                               const char *port);
}
