// The application object, made once on first use, and Qt's event loop as the
// queue pumps it.
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "platform/internal/errors.h"
#include "platform/qt/backend.h"
#include "platform/qt/backend_state.h"
#include "platform/qt/input_filter.h"

namespace win {
namespace qt {

BackendState &State() {
  // Kept for the life of the process, never destroyed: at exit Qt's own
  // globals go first, and deleting the application after them crashes.
  static BackendState *state = std::make_unique<BackendState>().release();
  return *state;
}

NativeWindow *Native(HWND hwnd) {
  auto &windows = State().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : &it->second;
}

void PumpEvents(bool wait) {
  if (QCoreApplication::instance() == nullptr)
    return;
  QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

RECT AvailableScreenArea() {
  QScreen *screen = QGuiApplication::primaryScreen();
  if (screen == nullptr)
    return {0, 0, 800, 600};
  QRect r = screen->availableGeometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

SIZE ScreenSize() {
  QScreen *screen = QGuiApplication::primaryScreen();
  if (screen == nullptr)
    return {0, 0};
  return {screen->geometry().width(), screen->geometry().height()};
}

void NativeBeep() {
  QApplication::beep();
}

void SetNativeCursor(CursorShape shape) {
  while (QGuiApplication::overrideCursor() != nullptr)
    QGuiApplication::restoreOverrideCursor();
  if (shape == CursorShape::Wait)
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

} // namespace qt

namespace internal {

bool EnsureApplication() {
  qt::BackendState &state = qt::State();
  if (state.inputFilter)
    return true;
  if (QCoreApplication::instance() == nullptr) {
    // Qt ends the process when it cannot reach a display: find out first.
    bool platformChosen = std::getenv("QT_QPA_PLATFORM") != nullptr;
    if (!platformChosen && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr)
      return Fail("CreateInstance", "no display to show windows on");
    static int argc = 1;
    static char name[] = "korvanel";
    static char *argv[] = {name, nullptr};
    state.app = std::make_unique<QApplication>(argc, argv);
    QGuiApplication::setDesktopFileName("korvanel");
  }
  QGuiApplication::setQuitOnLastWindowClosed(false);
  state.inputFilter = qt::MakeInputFilter();
  qt::WatchTerminationSignals();
  return true;
}

} // namespace internal
} // namespace win
