// The Qt back end's own state: the application object and the widgets behind
// the windows. Private to platform/qt.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/qt/widgets.h"
#include "platform/types.h"

namespace win::qt {

// Deletes a widget it owns unless Qt has already deleted it with its parent.
class WidgetOwner {
public:
  WidgetOwner() = default;
  explicit WidgetOwner(QWidget *widget) : widget_(widget) {}
  WidgetOwner(WidgetOwner &&) = default;
  WidgetOwner &operator=(WidgetOwner &&) = default;
  ~WidgetOwner() { delete widget_.data(); }
  QWidget *get() const { return widget_.data(); }

private:
  QPointer<QWidget> widget_;
};

struct NativeWindow {
  WidgetOwner widget;              // the frame, the control or the child's surface
  QPointer<Frame> frame;           // a top-level window's frame
  QPointer<ClientSurface> surface; // the client surface (none for a control)
};

struct BackendState {
  std::unique_ptr<QApplication> app;
  std::unique_ptr<QObject> inputFilter;
  std::map<HWND, NativeWindow> windows;
  std::unordered_map<const QWidget *, HWND> widgetIndex;
};

BackendState &State();
NativeWindow *Native(HWND hwnd);

} // namespace win::qt
