// Device contexts, their table and the objects selected into them.
#include "platform/gdi/dc.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/handle_table.h"
#include "platform/internal/errors.h"

namespace win {
namespace gdi {
namespace {

HandleTable<Dc> &Contexts() {
  static HandleTable<Dc> table(0xD);
  return table;
}

Selected SelectStock(int index) {
  HGDIOBJ handle = StockObject(index);
  return {handle, FindObject(handle)};
}

// A device that measures text itself gets its own font; the others share the core font. Either may
// come back null, which callers must check.
std::unique_ptr<RealizedFont> Realize(const Dc &dc, const LOGFONT &lf) {
  if (dc.device->MeasuresText()) {
    return RealizeDeviceFont(dc, lf);
  }
  return RealizeCoreFont(dc, lf);
}

} // namespace

Dc::Dc(std::unique_ptr<Device> dev, int logPixelsX, int logPixelsY)
    : device(std::move(dev)), mapping(logPixelsX, logPixelsY) {
  font = SelectStock(SYSTEM_FONT);
  brush = SelectStock(WHITE_BRUSH);
  pen = SelectStock(BLACK_PEN);
}

Dc::~Dc() {
  // A document left open is abandoned: the driver removes its spool.
  if (doc == DocState::Open) {
    device->AbortDoc();
  }
}

HDC AddDc(std::unique_ptr<Device> device) {
  // The resolution is read before the device is moved into the context. One that is zero or
  // negative becomes 96, so the mapping starts from a positive number.
  const int resX = device->Caps(LOGPIXELSX);
  const int resY = device->Caps(LOGPIXELSY);
  auto dc = std::make_shared<Dc>(std::move(device), resX > 0 ? resX : 96, resY > 0 ? resY : 96);
  // The table takes over the shared pointer, so this plain one is kept to store the handle, known
  // only once Add returns.
  Dc *raw = dc.get();
  HDC handle = Contexts().Add(std::move(dc));
  if (!handle) {
    internal::Fail("gdi", "the device context table is full");
    return 0;
  }
  raw->handle = handle;
  return handle;
}

DcRef FindDc(HDC hdc, const char *where) {
  DcRef dc = Contexts().Find(hdc);
  if (!dc) {
    internal::Fail(where, "not a live device context");
  }
  return dc;
}

bool RemoveDc(HDC hdc) {
  return Contexts().Remove(hdc) != nullptr;
}

// Realises the font on first use and keeps it in the context. A failure leaves the field null, so
// the next call tries again. The context owns the result: selecting another font destroys it, so
// don't hold the pointer across that.
const RealizedFont *CurrentFont(Dc &dc) {
  if (!dc.realized) {
    const auto *lf = std::get_if<LOGFONT>(&dc.font.object->value);
    if (!lf) {
      return nullptr;
    }
    dc.realized = Realize(dc, *lf);
  }
  return dc.realized.get();
}

void MarkDrawn(Dc &dc) {
  // A context with no document, or a cancelled one, is left unmarked.
  if (dc.doc == DocState::Open) {
    dc.pageDrawn = true;
  }
}

} // namespace gdi

BOOL DeleteDC(HDC hdc) {
  if (!gdi::FindDc(hdc, "DeleteDC")) {
    return FALSE;
  }
  gdi::RemoveDc(hdc);
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  gdi::DcRef dc = gdi::FindDc(hdc, "GetDeviceCaps");
  return dc ? dc->device->Caps(index) : 0;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  gdi::DcRef dc = gdi::FindDc(hdc, "SelectObject");
  if (!dc) {
    return 0;
  }
  gdi::ObjectRef found = gdi::FindObject(object);
  if (!found) {
    internal::Fail("SelectObject", "not a live object handle");
    return 0;
  }
  gdi::Selected *slot = nullptr;
  if (std::holds_alternative<LOGFONT>(found->value)) {
    slot = &dc->font;
  } else if (std::holds_alternative<gdi::Brush>(found->value)) {
    slot = &dc->brush;
  } else {
    slot = &dc->pen;
  }
  if (slot == &dc->font) {
    // The font is realised now, so that a font the device cannot use is
    // refused here rather than at the first measurement.
    auto realized = gdi::Realize(*dc, std::get<LOGFONT>(found->value));
    // Returning here leaves the slot and the realised font untouched, so the old font stays in
    // use.
    if (!realized) {
      internal::Fail("SelectObject", "the font cannot be realised on this device");
      return 0;
    }
    dc->realized = std::move(realized);
  }
  // Read before the slot is overwritten: the caller needs the old handle to select it back later.
  HGDIOBJ previous = slot->handle;
  *slot = {object, std::move(found)};
  return previous;
}

} // namespace win
