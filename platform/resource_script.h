// The form in which a program's resources are compiled into its binary.
// A program defines one RESOURCESCRIPT; the layer finds each entry by type and
// by name (without regard to case) or number.
#pragma once

#include "platform/types.h"

namespace win {

// A menu: popups hold their items; a separator has flags MF_SEPARATOR.
struct MENUITEMTEMPLATE {
  UINT flags; // MF_POPUP, MF_SEPARATOR, MF_GRAYED
  UINT id;    // command id (0 for popups and separators)
  LPCSTR text;
  const MENUITEMTEMPLATE *items; // popup children
  std::size_t count;
};
struct MENUTEMPLATE {
  const MENUITEMTEMPLATE *items;
  std::size_t count;
};

struct ACCEL {
  BYTE fVirt; // FVIRTKEY | FSHIFT | FCONTROL | FALT
  WORD key;   // virtual key
  WORD cmd;
};
struct ACCELTABLE {
  const ACCEL *entries;
  std::size_t count;
};

// A dialog template in dialog units. className is "BUTTON", "EDIT",
// "STATIC" or "LISTBOX"; the style carries WS_* and the class's own bits.
struct DLGITEMTEMPLATE {
  LPCSTR className;
  LPCSTR text;
  UINT id;
  int x, y, cx, cy;
  DWORD style;
};
struct DLGTEMPLATE {
  DWORD style;
  int x, y, cx, cy;
  LPCSTR caption;
  const DLGITEMTEMPLATE *items;
  std::size_t count;
};

// An icon, as the lines of an XPM image.
struct ICONTEMPLATE {
  const char *const *xpm;
};

// One resource. type and name are strings or MAKEINTRESOURCE numbers. data
// points at a MENUTEMPLATE, ACCELTABLE, DLGTEMPLATE, ICONTEMPLATE, a NUL
// terminated string (RT_STRING, numbered), or raw bytes (user types).
struct RESOURCE {
  LPCSTR type;
  LPCSTR name;
  const void *data;
  std::size_t size; // bytes, for raw and string resources
};
struct RESOURCESCRIPT {
  const RESOURCE *entries;
  std::size_t count;
};

} // namespace win
