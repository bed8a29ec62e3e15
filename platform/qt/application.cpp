// The application object, made once on first use, and Qt's event loop as the
// queue pumps it.
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <string>

#include "platform/internal/default_device.h"
#include "platform/internal/errors.h"
#include "platform/qt/application_style.h"
#include "platform/qt/backend_state.h"
#include "platform/qt/input_filter.h"
#include "platform/user/backend_loop.h"
#include "platform/user/backend_window.h"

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
  if (QCoreApplication::instance() == nullptr) {
    TakeTerminationSignals();
    return;
  }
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
namespace {

enum class Start { NotYet, Running, Failed };

struct StartState {
  Start start = Start::NotYet;
  bool withoutDisplay = false;
  // What Qt said while it started: the reason, when it cannot.
  bool displayRefused = false;
  std::string platform;
};

StartState &Starting() {
  static StartState state;
  return state;
}

constexpr char kNoDisplay[] = "cannot open a display; set DISPLAY, or use --print";

// Qt ends the process (qFatal, then abort) when its platform plugin is
// missing or cannot reach its display. While the application object is made,
// such an end becomes our own message and status 1; Qt's warnings of that
// moment are kept back, since ours says it plainly.
void StartupMessages(QtMsgType type, const QMessageLogContext &, const QString &message) {
  StartState &state = Starting();
  if (message.contains(QLatin1String("could not connect to display")) ||
      message.contains(QLatin1String("Failed to create wl_display")))
    state.displayRefused = true;
  if (type != QtFatalMsg)
    return;
  if (state.displayRefused)
    Fail("", kNoDisplay);
  else
    Fail("", "the Qt platform plugin \"" + state.platform +
                 "\" is missing or cannot start; install it, or set QT_QPA_PLATFORM");
  std::_Exit(1);
}

// The platform Qt is asked for: offscreen when nothing is shown; xcb under an
// X server (Xwayland too), whose clipboard tells of every copy; else Qt's own
// choice. Empty when there is nothing to show windows on.
bool PlatformFromEnvironment() {
  const char *chosen = std::getenv("QT_QPA_PLATFORM");
  return chosen != nullptr && *chosen != '\0';
}

std::string ChoosePlatform(const StartState &state) {
  if (state.withoutDisplay)
    return "offscreen";
  if (PlatformFromEnvironment())
    return std::getenv("QT_QPA_PLATFORM");
  if (const char *display = std::getenv("DISPLAY"); display != nullptr && *display != '\0')
    return "xcb";
  if (const char *wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr && *wayland != '\0')
    return "wayland";
  return {};
}

bool MakeApplication(qt::BackendState &backend) {
  StartState &state = Starting();
  state.platform = ChoosePlatform(state);
  if (state.platform.empty())
    return Fail("", kNoDisplay);
  static char name[] = "korvanel";
  static char option[] = "-platform";
  static std::string platform;
  platform = state.platform;
  static char *argv[] = {name, option, platform.data(), nullptr};
  // A platform the user chose (a list, perhaps) is Qt's to read.
  static int argc = PlatformFromEnvironment() && !state.withoutDisplay ? 1 : 3;
  if (argc == 1)
    argv[1] = nullptr;
  QtMessageHandler earlier = qInstallMessageHandler(StartupMessages);
  backend.app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(earlier);
  QGuiApplication::setDesktopFileName("korvanel");
  // The menus are drawn in their windows, never handed to a desktop's global
  // menu bar; so a menu bar need not ask the session bus for one.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  qt::InstallApplicationStyle();
  return true;
}

} // namespace

bool RunWithoutDisplay() {
  StartState &state = Starting();
  if (state.start != Start::NotYet || QCoreApplication::instance() != nullptr)
    return Fail("RunWithoutDisplay", "the back end has already started");
  state.withoutDisplay = true;
  // Printing with no window may never start Qt: the queue hears the
  // termination signals itself, and a job they stop takes its spool along.
  qt::WatchTerminationSignals(false);
  return true;
}

bool RunsWithoutDisplay() {
  return Starting().withoutDisplay;
}

bool EnsureApplication() {
  qt::BackendState &backend = qt::State();
  StartState &state = Starting();
  if (state.start == Start::Running)
    return true;
  // The reason was given once; every later call only fails.
  if (state.start == Start::Failed)
    return false;
  if (QCoreApplication::instance() == nullptr && !MakeApplication(backend)) {
    state.start = Start::Failed;
    return false;
  }
  QGuiApplication::setQuitOnLastWindowClosed(false);
  backend.inputFilter = qt::MakeInputFilter();
  state.start = Start::Running;
  // Edits of system.ini and a new CUPS default reach the windows as
  // WM_WININICHANGE. A termination signal closes the windows, or with none
  // is a quit; there a signal also interrupts a wait for input (a terminal
  // on stdin), so that Ctrl-C always ends the program.
  if (!state.withoutDisplay)
    StartDefaultDeviceWatch();
  qt::WatchTerminationSignals(!state.withoutDisplay);
  return true;
}

} // namespace internal
} // namespace win
