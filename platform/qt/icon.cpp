// A window's icon, from the lines of an XPM image.
#include <QIcon>
#include <QPixmap>

#include "platform/internal/errors.h"
#include "platform/qt/backend_state.h"
#include "platform/user/backend_window.h"

namespace win::qt {

bool SetNativeIcon(const internal::WindowRecord &rec, const char *const *xpm) {
  NativeWindow *native = Native(rec.hwnd);
  if (native == nullptr || native->frame == nullptr || xpm == nullptr)
    return false;
  QPixmap pixmap(xpm);
  if (pixmap.isNull())
    return internal::Fail("LoadIcon", "the icon is not a readable XPM image");
  native->frame->setWindowIcon(QIcon(pixmap));
  return true;
}

} // namespace win::qt
