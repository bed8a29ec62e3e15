// Drawing objects (fonts, brushes, pens) and their handle table. A context
// holds the objects it has selected by shared pointer, so deleting an object
// that is still selected retires its handle at once and frees the object when
// the last context lets go of it.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>

#include "platform/types.h"

namespace win::gdi {

struct Brush {
  COLORREF color;
  bool hollow; // NULL_BRUSH: fills nothing
};

struct Pen {
  int style; // PS_SOLID or PS_NULL
  int width; // logical units; 0 is one device pixel
  COLORREF color;
};

struct GdiObject {
  std::variant<LOGFONT, Brush, Pen> value;
  bool stock = false;
  std::uint64_t serial = 0; // unique per object, for caches keyed by font
};

using ObjectRef = std::shared_ptr<const GdiObject>;

// The live object of a handle, or nullptr.
ObjectRef FindObject(HGDIOBJ handle);

// Stock objects are made on first use and live as long as the process.
HGDIOBJ StockObject(int index);

} // namespace win::gdi
