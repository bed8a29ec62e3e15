// Qt's input on the layer's windows, as messages. Keys on any window's widget
// are posted to that window and kept from Qt (a control gets them back from
// DefWindowProc); mouse buttons on a client surface are posted with client
// coordinates, and its wheel with screen coordinates; files dropped on a
// window that takes them become WM_DROPFILES.
// Menus keep their own keys, and widgets of back-end dialogs that are not
// windows of ours are left alone.
#include "platform/qt/input_filter.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/qt/backend_state.h"
#include "platform/qt/drop_target.h"
#include "platform/qt/keymap.h"
#include "platform/user/backend_input.h"
#include "platform/user/backend_window.h"
#include "platform/user/user.h"

namespace win {
namespace qt {
namespace {

// Set while a key is handed back to a control, so it is not caught again.
bool replaying = false;

constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

bool InMenu(const QWidget *widget) {
  for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
    if (qobject_cast<const QMenu *>(w) != nullptr || qobject_cast<const QMenuBar *>(w) != nullptr)
      return true;
    if (w->isWindow())
      break;
  }
  return false;
}

char32_t FirstCharacter(const QString &text) {
  if (text.isEmpty())
    return 0;
  QList<uint> codes = text.toUcs4();
  return codes.isEmpty() ? 0 : static_cast<char32_t>(codes.front());
}

bool PostKey(QWidget *widget, QKeyEvent *event) {
  if (InMenu(widget))
    return false;
  HWND hwnd = internal::WindowOfWidget(widget);
  if (hwnd == 0)
    return false;
  // Keys typed before a new dialog had the keyboard reach the window it now
  // disables: they are posted all the same, and the dialog takes them.
  if (!internal::WindowTakesInput(hwnd) && !internal::WaitsOnModal(hwnd))
    return true;
  UINT vk = VirtualKeyOf(*event);
  if (vk == 0)
    return true;
  bool release = event->type() == QEvent::KeyRelease;
  unsigned modifiers = ModifierBits(event->modifiers());
  // Qt reports a modifier key's own press before its state changes.
  if (vk == VK_SHIFT)
    modifiers = release ? modifiers & ~internal::MOD_SHIFT : modifiers | internal::MOD_SHIFT;
  if (vk == VK_CONTROL)
    modifiers = release ? modifiers & ~internal::MOD_CONTROL : modifiers | internal::MOD_CONTROL;
  if (vk == VK_MENU)
    modifiers = release ? modifiers & ~internal::MOD_ALT : modifiers | internal::MOD_ALT;
  bool alt = (modifiers & internal::MOD_ALT) != 0 || vk == VK_MENU || vk == VK_F1 + 9;
  UINT message = release ? (alt ? WM_SYSKEYUP : WM_KEYUP) : (alt ? WM_SYSKEYDOWN : WM_KEYDOWN);
  LPARAM lParam = internal::KeyLParam(release ? 0 : FirstCharacter(event->text()), release);
  if (!release && event->isAutoRepeat())
    lParam |= LPARAM{1} << 30;
  internal::PostInputMessage(hwnd, message, vk, lParam, modifiers);
  return true;
}

UINT ButtonMessage(QEvent::Type type, Qt::MouseButton button, UINT classStyle) {
  bool left = button == Qt::LeftButton;
  bool right = button == Qt::RightButton;
  if (!left && !right)
    return 0;
  switch (type) {
  case QEvent::MouseButtonPress:
    return left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
  case QEvent::MouseButtonRelease:
    return left ? WM_LBUTTONUP : WM_RBUTTONUP;
  case QEvent::MouseButtonDblClick:
    // Only a class that asks for double-clicks gets them; the others see a
    // second press.
    return left && (classStyle & CS_DBLCLKS) != 0 ? WM_LBUTTONDBLCLK
                                                  : (left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN);
  default:
    return 0;
  }
}

bool PostMouse(ClientSurface *surface, QMouseEvent *event) {
  HWND hwnd = surface->hwnd();
  const internal::WindowRecord *rec = internal::LookupWindow(hwnd);
  if (rec == nullptr)
    return false;
  if (!internal::WindowTakesInput(hwnd))
    return true;
  UINT message = event->type() == QEvent::MouseMove
                     ? WM_MOUSEMOVE
                     : ButtonMessage(event->type(), event->button(), rec->classStyle);
  if (message == 0)
    return false;
  WPARAM keys = 0;
  if (event->buttons() & Qt::LeftButton)
    keys |= MK_LBUTTON;
  if (event->buttons() & Qt::RightButton)
    keys |= MK_RBUTTON;
  if (event->modifiers() & Qt::ShiftModifier)
    keys |= MK_SHIFT;
  if (event->modifiers() & Qt::ControlModifier)
    keys |= MK_CONTROL;
  QPoint at = event->position().toPoint();
  internal::PostInputMessage(hwnd, message, keys,
                             MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())),
                             ModifierBits(event->modifiers()));
  if (event->type() == QEvent::MouseButtonPress && surface->focusPolicy() != Qt::NoFocus)
    surface->setFocus(Qt::MouseFocusReason);
  return true;
}

// Qt's angle is in eighths of a degree, 120 a notch, as the platform's is.
bool PostWheel(ClientSurface *surface, QWheelEvent *event) {
  HWND hwnd = surface->hwnd();
  if (internal::LookupWindow(hwnd) == nullptr)
    return false;
  if (!internal::WindowTakesInput(hwnd))
    return true;
  int delta = event->angleDelta().y();
  if (delta == 0)
    return true;
  delta = std::clamp(delta, -0x8000, 0x7FFF);
  WPARAM keys = 0;
  if (event->modifiers() & Qt::ShiftModifier)
    keys |= MK_SHIFT;
  if (event->modifiers() & Qt::ControlModifier)
    keys |= MK_CONTROL;
  QPoint at = event->globalPosition().toPoint();
  WPARAM wParam = keys | (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16);
  internal::PostInputMessage(hwnd, WM_MOUSEWHEEL, wParam,
                             MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())),
                             ModifierBits(event->modifiers()));
  return true;
}

class InputFilter : public QObject {
public:
  InputFilter() {
    qApp->installEventFilter(this);
    QObject::connect(qApp, &QApplication::focusChanged, this, [](QWidget *old, QWidget *now) {
      HWND from = internal::WindowOfWidget(old);
      HWND to = internal::WindowOfWidget(now);
      if (from == to)
        return;
      if (from != 0)
        PostMessage(from, WM_KILLFOCUS, to, 0);
      if (to != 0)
        PostMessage(to, WM_SETFOCUS, from, 0);
    });
  }
  ~InputFilter() override {
    if (qApp != nullptr)
      qApp->removeEventFilter(this);
  }

protected:
  bool eventFilter(QObject *object, QEvent *event) override {
    if (replaying || !object->isWidgetType())
      return false;
    auto *widget = static_cast<QWidget *>(object);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return PostKey(widget, static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      if (auto *surface = dynamic_cast<ClientSurface *>(widget); surface != nullptr)
        return PostMouse(surface, static_cast<QMouseEvent *>(event));
      return false;
    case QEvent::Wheel:
      if (auto *surface = dynamic_cast<ClientSurface *>(widget); surface != nullptr)
        return PostWheel(surface, static_cast<QWheelEvent *>(event));
      return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      return HandleDragEvent(widget, event);
    default:
      return false;
    }
  }
};

} // namespace

std::unique_ptr<QObject> MakeInputFilter() {
  return std::make_unique<InputFilter>();
}

} // namespace qt

namespace internal {

void DeliverKeyToWidget(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  qt::NativeWindow *native = qt::Native(hwnd);
  QWidget *widget = native != nullptr ? native->widget.get() : nullptr;
  if (widget == nullptr)
    return;
  QWidget *focus = QApplication::focusWidget();
  QWidget *target = focus != nullptr && widget->isAncestorOf(focus) ? focus : widget;
  unsigned held = MOD_NONE;
  if (GetKeyState(VK_SHIFT) < 0)
    held |= MOD_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0)
    held |= MOD_CONTROL;
  if (GetKeyState(VK_MENU) < 0)
    held |= MOD_ALT;
  Qt::KeyboardModifiers modifiers = qt::QtModifiers(held);
  std::unique_ptr<QKeyEvent> event;
  switch (message) {
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
  case WM_KEYUP:
  case WM_SYSKEYUP: {
    int key = qt::QtKeyOf(static_cast<UINT>(wParam));
    if (key == 0)
      return;
    if (key == Qt::Key_Tab && (held & MOD_SHIFT) != 0)
      key = Qt::Key_Backtab;
    bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    // The character comes with WM_CHAR: the key itself types nothing.
    event = std::make_unique<QKeyEvent>(up ? QEvent::KeyRelease : QEvent::KeyPress, key, modifiers);
    break;
  }
  case WM_CHAR: {
    auto code = static_cast<char32_t>(wParam);
    if (code < 0x20 || code == 0x7F)
      return;
    QString text = QString::fromUcs4(&code, 1);
    event = std::make_unique<QKeyEvent>(QEvent::KeyPress, 0, Qt::NoModifier, text);
    break;
  }
  default:
    return;
  }
  qt::replaying = true;
  QCoreApplication::sendEvent(target, event.get());
  qt::replaying = false;
}

} // namespace internal
} // namespace win
