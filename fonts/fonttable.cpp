// The font table: FONTFUNC collects the printer's own fonts into it.
#include "fonts/fonttable.h"

// A record keeps the sizes in points; the pass runs in MM_TWIPS.
static constexpr int TWIPS_PER_POINT = 20;

static void CopyFaceName(char *out, const char *face) {
  int i = 0;
  for (; i < LF_FACESIZE - 1 && face[i] != '\0'; ++i)
    out[i] = face[i];
  out[i] = '\0';
}

static void StoreFontRecord(FONTRECORD *record, const LOGFONT *font, int type) {
  *record = *font;
  record->lfHeight = static_cast<std::int16_t>(font->lfHeight / TWIPS_PER_POINT);
  record->lfWidth = static_cast<std::int16_t>(font->lfWidth / TWIPS_PER_POINT);
  CopyFaceName(record->lfFaceName, font->lfFaceName);
  // Only raster fonts have a width of their own; the others take any size.
  if (!(type & RASTER_FONTTYPE))
    record->lfWidth = 0;
}

int FONTFUNC(const LOGFONT *font, const TEXTMETRIC *, int type, LPVOID) {
  if (appstate.nCurFont >= FONTTABLE_RECORDS || appstate.FONTTABLE == nullptr)
    return 0;
  StoreFontRecord(&appstate.FONTTABLE[appstate.nCurFont], font, type);
  // Only the printer's own fonts are kept; a GDI font is overwritten by the next one.
  if (type > 1)
    ++appstate.nCurFont;
  return 1;
}
