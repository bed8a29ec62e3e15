// The content stream of one page: the glyph runs as text objects that show
// glyph ids (two bytes each, Identity-H), placed with TJ where the shaping
// moved them from the font's own advances; fills as rectangles. Runs whose
// glyphs cannot give their text back through ToUnicode carry it as
// ActualText. Coordinates come in device pixels of the printable area; the
// stream's first operator maps them onto the sheet.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/gdi/driver.h"

namespace win::pdfwriter {

class EmbeddedFont;

// Where the printable area lies on the sheet, and its resolution.
struct PageSetup {
  double widthPt;
  double heightPt;
  double offsetLeftPt;
  double offsetTopPt;
  double pixelsPerInchX;
  double pixelsPerInchY;
};

class PageContent {
public:
  explicit PageContent(const PageSetup &setup);

  // font is the run's face in this document, resource the number of its
  // name (/F1, /F2...) in the pages' resources.
  void glyphs(const drv::GlyphRun &run, EmbeddedFont &font, int resource);
  void fill(const drv::FillRect &rect);
  // The page's stream; the next page starts empty.
  std::string take();

  // A stretch of the run's glyphs, and whether ToUnicode gives its text
  // back; else it carries its text (bytes of the run's text) as ActualText.
  struct Segment {
    int firstGlyph, glyphs;
    bool plain;
    std::size_t textAt, textBytes;
  };

private:
  void segment(const drv::GlyphRun &run, EmbeddedFont &font);
  void begin();
  void beginText();
  void endText();
  void setFill(COLORREF color);
  void setBold(bool bold, double lineWidth, COLORREF color);
  void moveTo(const drv::GlyphRun &run, double x, double y);
  void showGlyphs(const drv::GlyphRun &run, EmbeddedFont &font, int first, int end);

  PageSetup setup_;
  std::string out_;
  bool inText_ = false;
  int font_ = 0; // resource number selected, 0 none
  COLORREF fill_ = 0xFFFFFFFF;
  COLORREF stroke_ = 0xFFFFFFFF;
  bool bold_ = false;
  double lineWidth_ = -1;
  std::vector<Segment> segments_;
};

} // namespace win::pdfwriter
