// The desktop's UI font for GDI's stock DEFAULT_GUI_FONT: Qt's application
// font, which follows the desktop's settings.
#include <QApplication>
#include <QFont>

#include "platform/gdi/backend_gui_font.h"

namespace win::internal {
namespace {

// Without a desktop theme Qt names its generic default "Sans Serif", which
// is fontconfig's "sans-serif" (Qt's own pick for it may be any face).
constexpr char kGenericSans[] = "sans-serif";

} // namespace

GuiFont DesktopGuiFont() {
  // Without the application there is no desktop to ask.
  if (qApp == nullptr)
    return {kGenericSans, 9};
  const QFont font = QApplication::font();
  QString family = font.family();
  if (family.isEmpty() || family.compare(QStringLiteral("Sans Serif"), Qt::CaseInsensitive) == 0)
    family = QString::fromLatin1(kGenericSans);
  // A size in pixels is a size at the screen's 96 pixels an inch.
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96;
  return {family.toStdString(), points};
}

} // namespace win::internal
