// EnumFonts: the driver's own list, or the scalable families of fontconfig
// as the device's vector fonts, each in the context's logical units.
#include <cmath>
#include <cstring>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/font_list.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/units.h"
#include "platform/internal/errors.h"

namespace win {
namespace {

constexpr double kListedPoints = 12; // the size at which scalable fonts are listed
constexpr BYTE VARIABLE_PITCH = 0x02;

struct Listing {
  gdi::Dc &dc;
  FONTENUMPROC proc;
  LPVOID data;
  int last = 1;
};

// A font in device pixels from the driver.
int FromDriver(const drv::FontInfo *font, void *context) {
  auto *listing = static_cast<Listing *>(context);
  const LOGFONT lf = gdi::LogFontToLogical(listing->dc.mapping, font->lf);
  const TEXTMETRIC tm = gdi::MetricsToLogical(listing->dc.mapping, font->tm);
  listing->last = listing->proc(&lf, &tm, font->type, listing->data);
  return listing->last;
}

bool FromFontconfig(Listing &listing, const gdi::FontStyle &style) {
  gdi::Dc &dc = listing.dc;
  LOGFONT lf{};
  const double cellPixels = kListedPoints * dc.device->Caps(LOGPIXELSY) / 72.0;
  lf.lfHeight = static_cast<std::int16_t>(std::lround(dc.mapping.LogicalHeight(cellPixels)));
  lf.lfWeight = static_cast<std::int16_t>(style.weight);
  lf.lfItalic = style.italic ? 1 : 0;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfPitchAndFamily = style.fixedPitch ? (FIXED_PITCH | FF_MODERN) : VARIABLE_PITCH;
  std::strncpy(lf.lfFaceName, style.family.c_str(), LF_FACESIZE - 1);
  auto realized = gdi::RealizeCoreFont(dc, lf);
  if (!realized) {
    return true; // a face that cannot be opened is left out
  }
  const TEXTMETRIC tm = realized->Metrics();
  lf.lfWidth = static_cast<std::int16_t>(tm.tmAveCharWidth);
  const int type = dc.device->IsPrinter() ? DEVICE_FONTTYPE : 0;
  listing.last = listing.proc(&lf, &tm, type, listing.data);
  return listing.last != 0;
}

} // namespace

int EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPVOID data) {
  gdi::DcRef dc = gdi::FindDc(hdc, "EnumFonts");
  if (!dc) {
    return 0;
  }
  if (!proc) {
    internal::Fail("EnumFonts", "no callback");
    return 0;
  }
  Listing listing{*dc, proc, data};
  int ignored = 0;
  if (dc->device->EnumFonts(face, FromDriver, &listing, ignored)) {
    return listing.last;
  }
  gdi::ListFontStyles(face ? face : "",
                      [&](const gdi::FontStyle &style) { return FromFontconfig(listing, style); });
  return listing.last;
}

} // namespace win
