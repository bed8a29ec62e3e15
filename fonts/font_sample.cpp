// The owner-drawn sample of the font lists.
#include "fonts/font_list.h"

namespace {

// Stops at LF_FACESIZE because a name that fills the whole field has no terminator.
int FaceLength(const FONTRECORD *record) {
  int n = 0;
  while (n < LF_FACESIZE && record->lfFaceName[n])
    n++;
  return n;
}

// The record's look at the screen's default size: height and width stay 0.
LOGFONT SampleFont(const FONTRECORD *record) {
  LOGFONT lf = {};
  lf.lfEscapement = record->lfEscapement;
  lf.lfOrientation = record->lfOrientation;
  lf.lfWeight = record->lfWeight;
  lf.lfItalic = record->lfItalic;
  lf.lfPitchAndFamily = record->lfPitchAndFamily;
  for (int i = 0; i < FaceLength(record); i++)
    lf.lfFaceName[i] = record->lfFaceName[i];
  // A name that fills the field loses its last character here, since LOGFONT needs a terminator;
  // DrawFontSample still draws the full name from the record.
  lf.lfFaceName[LF_FACESIZE - 1] = 0;
  lf.lfQuality = PROOF_QUALITY;
  return lf;
}

} // namespace

// A null record, as for an empty list, leaves just the white box.
void DrawFontSample(const DRAWITEMSTRUCT *item, const FONTRECORD *record) {
  HDC hdc = item->hDC;
  HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
  HGDIOBJ hOldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
  Rectangle(hdc, 0, 0, item->rcItem.right, item->rcItem.bottom);
  if (record != nullptr) {
    LOGFONT lf = SampleFont(record);
    HFONT hFont = CreateFontIndirect(&lf);
    HGDIOBJ hOldFont = SelectObject(hdc, hFont);
    SetBkColor(hdc, RGB(255, 255, 255));
    SetTextColor(hdc, RGB(0, 0, 0));
    TextOut(hdc, 1, 1, record->lfFaceName, FaceLength(record));
    // The font must leave the DC before it is deleted.
    SelectObject(hdc, hOldFont);
    DeleteObject(hFont);
  }
  // The DC is the caller's, so it gets its own brush and pen back.
  SelectObject(hdc, hOldBrush);
  SelectObject(hdc, hOldPen);
}
