// The dialog font: the desktop's general font, measured as dialog units need.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>

#include "platform/user/backend_controls.h"

namespace win::qt {
namespace {

// The desktop's sans-serif face at the application's size.
QFont DialogFont() {
  QFont font(QStringLiteral("sans-serif"));
  font.setStyleHint(QFont::SansSerif);
  QFont general = QApplication::font();
  if (general.pointSizeF() > 0)
    font.setPointSizeF(general.pointSizeF());
  else
    font.setPixelSize(general.pixelSize());
  return font;
}

} // namespace

void DialogBaseUnits(int *width, int *height) {
  QFontMetrics metrics(DialogFont());
  static const QString letters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  *width = std::max(1, (metrics.horizontalAdvance(letters) + 26) / 52);
  *height = std::max(1, metrics.height());
}

void ApplyDialogFont(QWidget *widget) {
  widget->setFont(DialogFont());
}

} // namespace win::qt
