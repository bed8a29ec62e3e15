// The desktop's UI font, which GDI offers as the stock DEFAULT_GUI_FONT and
// the back end that knows the desktop implements.
#pragma once

#include <string>

namespace win::internal {

struct GuiFont {
  std::string family;
  double points;
};

// The family and size of the font the desktop's own widgets use.
GuiFont DesktopGuiFont();

} // namespace win::internal
