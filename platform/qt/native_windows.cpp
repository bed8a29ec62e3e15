// The widgets behind windows: made, placed, shown and deleted for the USER
// module, and mapped back from a widget to its window.
#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include "platform/internal/errors.h"
#include "platform/internal/modal.h"
#include "platform/qt/backend_state.h"
#include "platform/qt/text_codec.h"
#include "platform/user/backend_window.h"

namespace win {
namespace qt {
namespace {

// Keeps one NativeWindow entry per window handle in State().windows and turns window operations
// into Qt calls on it. CreateNativeWindow builds the widgets, indexes them and moves the entry
// into the table; later calls find it through Native and return quietly, with an empty result if
// one is due, when it is absent. A top-level window is a frame around a client surface, a child is
// a bare surface or a factory's control, so the code branches on which pointers are set.
// widgetIndex leads back from widget to handle and must change together with the table.
QColor FillOf(const internal::WindowRecord &rec) {
  if (rec.background == COLOR_WINDOW + 1)
    return Qt::white;
  return QApplication::palette().color(QPalette::Window);
}

// A popup with no caption bit returns early as frameless, so the fixed-size rule never adds a
// title to it. CustomizeWindowHint drops Qt's default decorations, leaving those named beside it.
Qt::WindowFlags TopLevelFlags(const internal::WindowRecord &rec, bool owned) {
  Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
  if ((rec.style & WS_POPUP) != 0 && (rec.style & WS_CAPTION) == 0)
    return flags | Qt::FramelessWindowHint;
  // A box or dialog of a fixed size has a title and a close button only.
  if ((rec.style & WS_THICKFRAME) == 0)
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  return flags;
}

// A factory's control has no surface; skipping null keeps a null key out of the index.
void Index(HWND hwnd, const QWidget *widget) {
  if (widget != nullptr)
    State().widgetIndex[widget] = hwnd;
}

bool Resizable(const internal::WindowRecord &rec) {
  return (rec.style & WS_THICKFRAME) != 0;
}

} // namespace

// Failures return before rec or the shared tables are touched, so a failed call leaves nothing
// registered to undo.
bool CreateNativeWindow(internal::WindowRecord &rec, const internal::WidgetFactory &factory,
                        const CREATESTRUCT &cs) {
  NativeWindow native;
  bool child = (rec.style & WS_CHILD) != 0;
  if (child) {
    // The host is the parent's client surface where it has one, so child coordinates start below a
    // menu bar; a control without a surface hosts the child itself.
    NativeWindow *parent = Native(rec.parent);
    QWidget *host = parent == nullptr            ? nullptr
                    : parent->surface != nullptr ? static_cast<QWidget *>(parent->surface.data())
                                                 : parent->widget.get();
    if (host == nullptr)
      return internal::Fail("CreateWindow", "the parent has no widget");
    QWidget *widget = nullptr;
    if (factory) {
      widget = factory(rec.hwnd, cs, host);
      if (widget == nullptr)
        return internal::Fail("CreateWindow", "the control's widget could not be made");
      // The geometry set below is relative to the parent, so the control must be under host first,
      // whatever parent the factory chose.
      widget->setParent(host);
    } else {
      auto *surface = new ClientSurface(rec.hwnd, FillOf(rec), host); // owned below
      native.surface = surface;
      widget = surface;
    }
    native.widget = WidgetOwner(widget);
    widget->setGeometry(cs.x, cs.y, std::max(0, cs.cx), std::max(0, cs.cy));
    // Qt shows children along with their parent unless they were hidden explicitly. This keeps the
    // child out of sight until ShowNativeWindow.
    widget->hide();
  } else {
    // For a top-level window rec.parent names the owner, which may be absent. With one, the frame
    // becomes a Qt::Dialog parented to the owner's widget.
    NativeWindow *owner = Native(rec.parent);
    QWidget *ownerWidget = owner != nullptr ? owner->widget.get() : nullptr;
    auto *frame = new Frame(rec.hwnd, ownerWidget, TopLevelFlags(rec, ownerWidget != nullptr));
    native.widget = WidgetOwner(frame);
    native.frame = frame;
    auto *surface = new ClientSurface(rec.hwnd, FillOf(rec), frame); // owned by the frame
    native.surface = surface;
    frame->SetClient(surface);
    frame->setFocusProxy(surface);
    frame->move(cs.x, cs.y);
    frame->resize(std::max(1, cs.cx), std::max(1, cs.cy));
    // This must follow the resize, since it freezes the size the frame has now.
    if (!Resizable(rec))
      frame->setFixedSize(frame->size());
    // Qt holds back resize events while a widget is hidden, so the client is placed here rather
    // than waiting for resizeEvent.
    frame->Arrange();
  }
  // Both frame and surface lead to the same handle. Indexing has to come before native is moved
  // into the table; for a plain child the two pointers are equal and the second write changes
  // nothing.
  Index(rec.hwnd, native.widget.get());
  Index(rec.hwnd, native.surface.data());
  rec.widget = native.widget.get();
  rec.client = native.surface != nullptr ? static_cast<QWidget *>(native.surface.data())
                                         : native.widget.get();
  State().windows.emplace(rec.hwnd, std::move(native));
  return true;
}

void DestroyNativeWindow(internal::WindowRecord &rec) {
  auto &windows = State().windows;
  auto it = windows.find(rec.hwnd);
  if (it == windows.end())
    return;
  // The addresses are taken before the erase and serve afterwards only as index keys; they must
  // not be dereferenced once the widget is gone.
  const QWidget *widget = it->second.widget.get();
  const QWidget *surface = it->second.surface.data();
  windows.erase(it); // deletes the widget
  State().widgetIndex.erase(widget);
  State().widgetIndex.erase(surface);
  rec.widget = nullptr;
  rec.client = nullptr;
}

void ShowNativeWindow(const internal::WindowRecord &rec, bool show) {
  NativeWindow *native = Native(rec.hwnd);
  if (native == nullptr || native->widget.get() == nullptr)
    return;
  QWidget *widget = native->widget.get();
  widget->setVisible(show);
  // Only a top-level window is raised and activated. The surface takes the focus only if no widget
  // in the frame already holds it, so showing a window again does not move the focus off a
  // control.
  if (show && native->frame != nullptr) {
    widget->raise();
    widget->activateWindow();
    if (native->frame->focusWidget() == nullptr && native->surface != nullptr)
      native->surface->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void SetNativeTitle(const internal::WindowRecord &rec) {
  NativeWindow *native = Native(rec.hwnd);
  if (native != nullptr && native->frame != nullptr)
    native->frame->setWindowTitle(FromLayerText(rec.text));
}

void SetNativeEnabled(const internal::WindowRecord &rec, bool enabled) {
  NativeWindow *native = Native(rec.hwnd);
  if (native == nullptr || native->widget.get() == nullptr)
    return;
  // A child is disabled directly, and Qt disables everything inside it too.
  if (native->frame == nullptr) {
    native->widget.get()->setEnabled(enabled);
    return;
  }
  // Not the frame itself: Qt would disable the boxes and dialogs it owns
  // with it. The client and the menu bar are what take input.
  if (native->surface != nullptr)
    native->surface->setEnabled(enabled);
  if (QMenuBar *bar = native->frame->menuBar(); bar != nullptr)
    bar->setEnabled(enabled);
}

void MoveNativeWindow(const internal::WindowRecord &rec, int x, int y, int width, int height) {
  NativeWindow *native = Native(rec.hwnd);
  if (native == nullptr || native->widget.get() == nullptr)
    return;
  if (native->frame == nullptr) {
    native->widget.get()->setGeometry(x, y, width, height);
    return;
  }
  Frame *frame = native->frame;
  frame->move(x, y);
  // A fixed frame has equal minimum and maximum sizes, so a plain resize would be held to the old
  // size; setFixedSize moves the limits as well.
  if (Resizable(rec))
    frame->resize(std::max(1, width), std::max(1, height));
  else
    frame->setFixedSize(std::max(1, width), std::max(1, height));
  frame->Arrange();
}

RECT NativeClientRect(const internal::WindowRecord &rec) {
  NativeWindow *native = Native(rec.hwnd);
  if (native == nullptr)
    return {};
  const QWidget *client = native->surface != nullptr
                              ? static_cast<const QWidget *>(native->surface.data())
                              : native->widget.get();
  if (client == nullptr)
    return {};
  return {0, 0, client->width(), client->height()};
}

// For a top-level window the result includes the window manager's decoration, so it can be larger
// than the size given to MoveNativeWindow. A child is reported in screen coordinates.
RECT NativeWindowRect(const internal::WindowRecord &rec) {
  NativeWindow *native = Native(rec.hwnd);
  QWidget *widget = native != nullptr ? native->widget.get() : nullptr;
  if (widget == nullptr)
    return {};
  QRect r = widget->isWindow() ? widget->frameGeometry()
                               : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  // QRect::right() is left + width - 1, while a RECT's right edge is exclusive: left 10 and width
  // 100 must give 110, not 109.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void SetNativeFocus(const internal::WindowRecord &rec) {
  NativeWindow *native = Native(rec.hwnd);
  QWidget *widget = native != nullptr ? native->widget.get() : nullptr;
  if (widget == nullptr)
    return;
  // Qt delivers keys only to the active window, so the focus alone would not be enough.
  if (!widget->window()->isActiveWindow())
    widget->window()->activateWindow();
  QWidget *target = native->surface != nullptr && native->frame != nullptr
                        ? static_cast<QWidget *>(native->surface.data())
                        : widget;
  target->setFocus(Qt::OtherFocusReason);
}

void ActivateNativeWindow(const internal::WindowRecord &rec) {
  NativeWindow *native = Native(rec.hwnd);
  if (native == nullptr || native->frame == nullptr)
    return;
  native->frame->activateWindow();
  // The window gets back the control that had the focus in it.
  if (QWidget *last = native->frame->focusWidget(); last != nullptr)
    last->setFocus(Qt::ActiveWindowFocusReason);
  else if (native->surface != nullptr)
    native->surface->setFocus(Qt::ActiveWindowFocusReason);
}

// The focus may be on an inner part of a control; WindowOfWidget climbs from there to the window.
// Without an application or a focused widget the result is 0.
HWND NativeFocus() {
  if (QCoreApplication::instance() == nullptr)
    return 0;
  return internal::WindowOfWidget(QApplication::focusWidget());
}

// Asks the enclosing top-level widget, even when rec is a child, and so finds the remembered focus
// while that window is inactive.
HWND FocusInWindow(const internal::WindowRecord &rec) {
  QWidget *widget = internal::WidgetOfWindow(rec.hwnd);
  return widget != nullptr ? internal::WindowOfWidget(widget->window()->focusWidget()) : 0;
}

bool NativeSurface(const internal::WindowRecord &rec, Surface *out) {
  NativeWindow *native = Native(rec.hwnd);
  if (native == nullptr || native->surface == nullptr)
    return false;
  // image() makes a new image when the widget's size or ratio has changed, so the pixel pointer
  // handed out must be fetched again after a resize.
  QImage &image = native->surface->image();
  *out = Surface{image.bits(), image.width(), image.height(),
                 static_cast<int>(image.bytesPerLine()), image.devicePixelRatio()};
  return true;
}

void FillNativeSurface(const internal::WindowRecord &rec, const RECT &rect, COLORREF color) {
  NativeWindow *native = Native(rec.hwnd);
  if (native == nullptr || native->surface == nullptr)
    return;
  // The image carries its ratio: the painter takes logical coordinates.
  QPainter painter(&native->surface->image());
  // Red is the low byte of a COLORREF: 0xFF8000 gives red 0, green 128, blue 255.
  painter.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                   QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
}

void PresentNativeSurface(const internal::WindowRecord &rec, const RECT &rect) {
  NativeWindow *native = Native(rec.hwnd);
  if (native == nullptr || native->surface == nullptr)
    return;
  // An empty or inverted rect means the whole surface. update() only schedules a paint event, so
  // the pixels appear once the loop runs.
  if (rect.right > rect.left && rect.bottom > rect.top)
    native->surface->update(
        QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
  else
    native->surface->update();
}

} // namespace qt

namespace internal {

// Finds the nearest indexed ancestor. Each widget is looked up before the isWindow test, so a
// frame finds itself, while a foreign dialog yields 0 instead of the window that owns it.
HWND WindowOfWidget(const QWidget *widget) {
  const auto &index = qt::State().widgetIndex;
  for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
    if (auto it = index.find(w); it != index.end())
      return it->second;
    if (w->isWindow())
      break;
  }
  return 0;
}

QWidget *WidgetOfWindow(HWND hwnd) {
  qt::NativeWindow *native = qt::Native(hwnd);
  return native != nullptr ? native->widget.get() : nullptr;
}

} // namespace internal
} // namespace win
