// Drops from file managers. A window that takes dropped files has its widget
// marked; a drag over it is taken when it brings local files, the window
// takes input (no modal box is up over it), and the source allows a copy: a
// move would let the source delete its file.
#include "platform/qt/drop_target.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include "platform/internal/modal.h"
#include "platform/qt/backend_state.h"
#include "platform/shell/backend_drop.h"
#include "platform/testing/shell_seams.h"
#include "platform/user/backend_input.h"
#include "platform/user/backend_window.h"

namespace win {
namespace qt {
namespace {

constexpr char kAcceptsFiles[] = "korvanelAcceptsFiles";
constexpr char kUriList[] = "text/uri-list";

// The raw list, not QUrl's reading of it: names are bytes, and need not be
// valid UTF-8.
std::vector<std::string> DroppedFiles(const QMimeData *data) {
  if (data == nullptr || !data->hasFormat(kUriList))
    return {};
  const QByteArray list = data->data(kUriList);
  return shell::LocalFilesOfUriList(
      std::string_view(list.constData(), static_cast<std::size_t>(list.size())));
}

HWND TargetOf(const QWidget *widget) {
  if (!widget->property(kAcceptsFiles).toBool())
    return 0;
  return internal::WindowOfWidget(widget);
}

bool Takes(HWND hwnd, const QDropEvent &event) {
  return internal::WindowTakesInput(hwnd) && (event.possibleActions() & Qt::CopyAction) != 0 &&
         !DroppedFiles(event.mimeData()).empty();
}

QWidget *ClientOf(HWND hwnd, QWidget *fallback) {
  NativeWindow *native = Native(hwnd);
  return native != nullptr && native->surface != nullptr ? native->surface.data() : fallback;
}

POINT ClientPoint(HWND hwnd, QWidget *widget, QPointF at) {
  const QPoint p = ClientOf(hwnd, widget)->mapFromGlobal(widget->mapToGlobal(at.toPoint()));
  return {p.x(), p.y()};
}

void Answer(QDropEvent *event, bool take) {
  if (take) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

} // namespace

bool SetNativeDropTarget(HWND hwnd, bool accept) {
  QWidget *widget = internal::WidgetOfWindow(hwnd);
  if (widget == nullptr)
    return false;
  widget->setAcceptDrops(accept);
  widget->setProperty(kAcceptsFiles, accept);
  return true;
}

bool HandleDragEvent(QWidget *widget, QEvent *event) {
  HWND hwnd = TargetOf(widget);
  if (hwnd == 0)
    return false;
  switch (event->type()) {
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    auto *drag = static_cast<QDragMoveEvent *>(event);
    Answer(drag, Takes(hwnd, *drag));
    return true;
  }
  case QEvent::DragLeave:
    return true;
  case QEvent::Drop: {
    auto *drop = static_cast<QDropEvent *>(event);
    const bool take =
        Takes(hwnd, *drop) && shell::PostDroppedFiles(hwnd, DroppedFiles(drop->mimeData()),
                                                      ClientPoint(hwnd, widget, drop->position()));
    Answer(drop, take);
    return true;
  }
  default:
    return false;
  }
}

} // namespace qt

namespace test {

bool DropUriList(HWND hwnd, const std::string &uriList, POINT at, bool copyAllowed) {
  QWidget *widget = internal::WidgetOfWindow(hwnd);
  if (widget == nullptr)
    return false;
  QMimeData data;
  data.setData(qt::kUriList, QByteArray(uriList.data(), static_cast<qsizetype>(uriList.size())));
  const Qt::DropActions actions = copyAllowed ? Qt::CopyAction | Qt::MoveAction : Qt::MoveAction;
  const QPoint pos =
      widget->mapFromGlobal(qt::ClientOf(hwnd, widget)->mapToGlobal(QPoint(at.x, at.y)));
  // The events a real drag brings, each refused until someone takes it.
  QDragEnterEvent enter(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
  enter.setAccepted(false);
  QCoreApplication::sendEvent(widget, &enter);
  if (!enter.isAccepted())
    return false;
  QDragMoveEvent move(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
  move.setAccepted(false);
  QCoreApplication::sendEvent(widget, &move);
  if (!move.isAccepted())
    return false;
  QDropEvent drop(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
  drop.setAccepted(false);
  QCoreApplication::sendEvent(widget, &drop);
  return drop.isAccepted();
}

std::size_t OpenDropHandles() {
  return shell::OpenDrops();
}

} // namespace test
} // namespace win
