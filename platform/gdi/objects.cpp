// Fonts, brushes and pens; stock objects.
#include "platform/gdi/objects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/gdi/backend_gui_font.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/handle_table.h"
#include "platform/internal/errors.h"

namespace win {
namespace gdi {
namespace {

// Makes fonts, brushes and pens and hands them out as checked handles from one shared table. The
// create calls end in AddObject, which wraps the value, numbers it and stores it. Stock objects
// take the same path when first asked for, and their handles are then kept in an array, which is
// why DeleteObject refuses them.
constexpr int kStockCount = 18;
constexpr int DKGRAY_BRUSH = 3;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr BYTE FIXED_PITCH_MODERN = 0x31;
constexpr BYTE VARIABLE_PITCH_SWISS = 0x22;
constexpr double kScreenPixelsPerPoint = 96.0 / 72.0;

// The tag 0xB becomes the top four bits of each handle, so a value with other top bits is refused
// on lookup.
HandleTable<GdiObject> &Objects() {
  static HandleTable<GdiObject> table(0xB);
  return table;
}

// Counts up from 1, so 0, the default in GdiObject, is not given to an object. Handles come back
// into use but serials do not, which is what a cache key needs.
std::uint64_t NextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

// Returns 0 when the table is full; the new object is then freed with its last pointer.
HGDIOBJ AddObject(std::variant<LOGFONT, Brush, Pen> value, bool stock = false) {
  auto object = std::make_shared<GdiObject>();
  object->value = value;
  object->stock = stock;
  object->serial = NextSerial();
  HGDIOBJ handle = Objects().Add(std::move(object));
  if (!handle) {
    internal::Fail("gdi", "the object table is full");
  }
  return handle;
}

// A 12-point font (height 0) in the default sans-serif or monospace face.
LOGFONT StockFont(BYTE pitchAndFamily) {
  LOGFONT lf{};
  lf.lfWeight = FW_NORMAL;
  lf.lfPitchAndFamily = pitchAndFamily;
  return lf;
}

// The desktop's UI font at its size on a screen of logical pixels.
LOGFONT GuiStockFont() {
  const internal::GuiFont gui = internal::DesktopGuiFont();
  LOGFONT lf = StockFont(VARIABLE_PITCH_SWISS);
  const double pixels = gui.points > 0 ? gui.points * kScreenPixelsPerPoint : 0;
  // A negative height asks for the character height rather than the cell height. 9 points are 9 *
  // 96 / 72 = 12 pixels, stored as -12; a size of 0 or less leaves 0, the default size.
  lf.lfHeight = static_cast<std::int16_t>(-std::lround(pixels));
  // A longer family name is cut to leave one byte for the terminator.
  std::size_t n = std::min<std::size_t>(gui.family.size(), LF_FACESIZE - 1);
  std::memcpy(lf.lfFaceName, gui.family.data(), n);
  lf.lfFaceName[n] = '\0';
  return lf;
}

// Returns false and leaves out alone for an index without a case, even one below kStockCount.
bool MakeStock(int index, std::variant<LOGFONT, Brush, Pen> &out) {
  switch (index) {
  case WHITE_BRUSH:
    out = Brush{RGB(255, 255, 255), false};
    return true;
  case LTGRAY_BRUSH:
    out = Brush{RGB(192, 192, 192), false};
    return true;
  case GRAY_BRUSH:
    out = Brush{RGB(128, 128, 128), false};
    return true;
  case DKGRAY_BRUSH:
    out = Brush{RGB(64, 64, 64), false};
    return true;
  case BLACK_BRUSH:
    out = Brush{RGB(0, 0, 0), false};
    return true;
  case NULL_BRUSH:
    out = Brush{0, true};
    return true;
  case WHITE_PEN:
    out = Pen{PS_SOLID, 0, RGB(255, 255, 255)};
    return true;
  case BLACK_PEN:
    out = Pen{PS_SOLID, 0, RGB(0, 0, 0)};
    return true;
  case NULL_PEN:
    out = Pen{PS_NULL, 0, 0};
    return true;
  case OEM_FIXED_FONT:
  case ANSI_FIXED_FONT:
  case SYSTEM_FIXED_FONT:
    out = StockFont(FIXED_PITCH_MODERN);
    return true;
  case ANSI_VAR_FONT:
  case SYSTEM_FONT:
  case DEVICE_DEFAULT_FONT:
    out = StockFont(0);
    return true;
  case DEFAULT_GUI_FONT:
    out = GuiStockFont();
    return true;
  default:
    return false;
  }
}

} // namespace

ObjectRef FindObject(HGDIOBJ handle) {
  return Objects().Find(handle);
}

HGDIOBJ StockObject(int index) {
  // Holds 0 for an object not made yet. A failure stores nothing, so the next call tries again.
  static std::array<HGDIOBJ, kStockCount> stock{};
  if (index < 0 || index >= kStockCount) {
    return 0;
  }
  if (!stock[index]) {
    std::variant<LOGFONT, Brush, Pen> value;
    if (!MakeStock(index, value)) {
      return 0;
    }
    stock[index] = AddObject(value, true);
  }
  return stock[index];
}

} // namespace gdi

HFONT CreateFontIndirect(const LOGFONT *font) {
  if (!font) {
    internal::Fail("CreateFontIndirect", "no LOGFONT");
    return 0;
  }
  // Works on a copy, so the terminator can be forced without writing to the caller's LOGFONT.
  LOGFONT lf = *font;
  lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  return gdi::AddObject(lf);
}

HGDIOBJ GetStockObject(int index) {
  HGDIOBJ object = gdi::StockObject(index);
  if (!object) {
    internal::Fail("GetStockObject", "no such stock object");
  }
  return object;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  // Keeps the three color bytes and drops the top one: 0x02123456 becomes 0x123456.
  return gdi::AddObject(gdi::Brush{color & 0xFFFFFF, false});
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_NULL) {
    internal::Fail("CreatePen", "only solid and null pens are supported");
    return 0;
  }
  // A negative width is taken as 0, the one-pixel pen.
  return gdi::AddObject(gdi::Pen{style, width < 0 ? 0 : width, color & 0xFFFFFF});
}

BOOL DeleteObject(HGDIOBJ object) {
  gdi::ObjectRef found = gdi::FindObject(object);
  if (!found) {
    internal::Fail("DeleteObject", "not a live object handle");
    return FALSE;
  }
  // StockObject keeps this handle in its array and would go on returning it after a removal.
  if (found->stock) {
    internal::Fail("DeleteObject", "a stock object is never deleted");
    return FALSE;
  }
  // Contexts that still have it selected keep it alive until they let go.
  gdi::Objects().Remove(object);
  return TRUE;
}

} // namespace win
