// The desktop's UI font for GDI's stock DEFAULT_GUI_FONT: Qt's application
// font, which follows the desktop's settings.
#include <QApplication>
#include <QFontInfo>

#include "platform/gdi/backend_gui_font.h"

namespace win::internal {

GuiFont DesktopGuiFont() {
  // Without the application there is no desktop to ask.
  if (qApp == nullptr)
    return {"sans-serif", 9};
  const QFont font = QApplication::font();
  const QFontInfo info(font);
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : info.pointSizeF();
  return {info.family().toStdString(), points};
}

} // namespace win::internal
