// The printer's fixed-pitch face, as the printer itself names it: a font
// with no face name and a fixed pitch, read back with GetTextFace.
#include "fonts/fixed_face.h"

#include "output/printer.h"

BOOL GetPrinterFixedFace(LPSTR face, int size) {
  if (size <= 0)
    return FALSE;
  face[0] = '\0';
  HDC printer = OpenPrinterDC();
  if (!printer)
    return FALSE;
  LOGFONT lf = {};
  lf.lfWeight = FW_NORMAL;
  lf.lfPitchAndFamily = FIXED_MODERN;
  BOOL named = FALSE;
  HFONT font = CreateFontIndirect(&lf);
  if (font) {
    HGDIOBJ earlier = SelectObject(printer, font);
    if (earlier) {
      named = GetTextFace(printer, size, face) > 0;
      SelectObject(printer, earlier);
    }
    DeleteObject(font);
  }
  DeleteDC(printer);
  if (!named)
    face[0] = '\0';
  return named;
}
