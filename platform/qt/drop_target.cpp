// Drops from file managers. A window that takes dropped files has its widget
// marked; a drag over it is taken when it brings local files, the window
// takes input (no modal box is up over it), and the source allows a copy: a
// move would let the source delete its file.
//
// Each read of a drag's uri-list asks its source for it again, across the
// X server: the list is read once, when the drag enters, and its files kept
// on the widget for the moves and the drop that follow.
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
constexpr char kDragFiles[] = "korvanelDragFiles";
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

// The files of the drag over widget, read when it entered (or now, for a
// drag whose enter this widget did not see).
std::vector<std::string> FilesOfDrag(QWidget *widget, const QDropEvent &event) {
  const QVariant kept = widget->property(kDragFiles);
  if (event.type() != QEvent::DragEnter && kept.isValid()) {
    std::vector<std::string> files;
    for (const QByteArray &file : kept.value<QByteArrayList>())
      files.emplace_back(file.constData(), static_cast<std::size_t>(file.size()));
    return files;
  }
  std::vector<std::string> files = DroppedFiles(event.mimeData());
  QByteArrayList list;
  for (const std::string &file : files)
    list.append(QByteArray(file.data(), static_cast<qsizetype>(file.size())));
  widget->setProperty(kDragFiles, QVariant::fromValue(list));
  return files;
}

void ForgetDrag(QWidget *widget) {
  widget->setProperty(kDragFiles, QVariant());
}

HWND TargetOf(const QWidget *widget) {
  if (!widget->property(kAcceptsFiles).toBool())
    return 0;
  return internal::WindowOfWidget(widget);
}

bool Takes(HWND hwnd, const QDropEvent &event, const std::vector<std::string> &files) {
  return internal::WindowTakesInput(hwnd) && (event.possibleActions() & Qt::CopyAction) != 0 &&
         !files.empty();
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
    Answer(drag, Takes(hwnd, *drag, FilesOfDrag(widget, *drag)));
    return true;
  }
  case QEvent::DragLeave:
    ForgetDrag(widget);
    return true;
  case QEvent::Drop: {
    auto *drop = static_cast<QDropEvent *>(event);
    std::vector<std::string> files = FilesOfDrag(widget, *drop);
    ForgetDrag(widget);
    const bool take = Takes(hwnd, *drop, files) &&
                      shell::PostDroppedFiles(hwnd, std::move(files),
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
namespace {

// The drag's data as a source serves it, counting the reads of its list.
class SourceData final : public QMimeData {
public:
  std::size_t listReads = 0;

protected:
  QVariant retrieveData(const QString &type, QMetaType preferred) const override {
    if (type == QLatin1String(qt::kUriList))
      ++const_cast<SourceData *>(this)->listReads;
    return QMimeData::retrieveData(type, preferred);
  }
};

std::size_t lastListReads = 0;

} // namespace

bool DropUriList(HWND hwnd, const std::string &uriList, POINT at, bool copyAllowed) {
  lastListReads = 0;
  QWidget *widget = internal::WidgetOfWindow(hwnd);
  if (widget == nullptr)
    return false;
  SourceData data;
  data.setData(qt::kUriList, QByteArray(uriList.data(), static_cast<qsizetype>(uriList.size())));
  struct Count {
    const SourceData &data;
    ~Count() { lastListReads = data.listReads; }
  } count{data};
  const Qt::DropActions actions = copyAllowed ? Qt::CopyAction | Qt::MoveAction : Qt::MoveAction;
  const QPoint pos =
      widget->mapFromGlobal(qt::ClientOf(hwnd, widget)->mapToGlobal(QPoint(at.x, at.y)));
  // The events a real drag brings, each refused until someone takes it: it
  // enters, moves a few times, and drops.
  QDragEnterEvent enter(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
  enter.setAccepted(false);
  QCoreApplication::sendEvent(widget, &enter);
  if (!enter.isAccepted())
    return false;
  for (int step = 0; step < 3; ++step) {
    QDragMoveEvent move(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(false);
    QCoreApplication::sendEvent(widget, &move);
    if (!move.isAccepted())
      return false;
  }
  QDropEvent drop(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
  drop.setAccepted(false);
  QCoreApplication::sendEvent(widget, &drop);
  return drop.isAccepted();
}

std::size_t UriListReadsOfLastDrop() {
  return lastListReads;
}

std::size_t OpenDropHandles() {
  return shell::OpenDrops();
}

} // namespace test
} // namespace win
