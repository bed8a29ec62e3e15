// The frame of a dialog box.
#include "platform/user/backend_dialog.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/qt/text_codec.h"
#include "platform/user/backend_controls.h"

namespace win::qt {
namespace {

// A dialog without a title bar still shows where it ends.
void AddBorder(QWidget *client) {
  auto *border = new QFrame(client);
  border->setFrameStyle(QFrame::Box | QFrame::Plain);
  border->setLineWidth(2);
  border->setAttribute(Qt::WA_TransparentForMouseEvents);
  border->setFocusPolicy(Qt::NoFocus);
  border->setGeometry(client->rect());
  border->lower();
  border->show();
}

QPoint CentreOn(const QRect &area, QSize size, const QScreen *screen) {
  QPoint at = area.center() - QPoint(size.width() / 2, size.height() / 2);
  if (screen != nullptr) {
    QRect avail = screen->availableGeometry();
    at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() - size.width())));
    at.setY(std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() - size.height())));
  }
  return at;
}

} // namespace

void PrepareDialogFrame(QWidget *frame, QWidget *client, const DialogFrame &how, QWidget *owner) {
  Qt::WindowFlags flags = Qt::Dialog;
  if (how.caption)
    flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
  else
    flags |= Qt::FramelessWindowHint;
  frame->setWindowFlags(flags);
  frame->setWindowTitle(FromLayerText(how.title));
  frame->setFixedSize(how.width, how.height);
  if (client != frame)
    client->setGeometry(0, 0, how.width, how.height);
  if (!how.caption)
    AddBorder(client);

  QWidget *ownerWindow = owner ? owner->window() : nullptr;
  const QScreen *screen = ownerWindow ? ownerWindow->screen() : QGuiApplication::primaryScreen();
  QRect area = ownerWindow ? ownerWindow->frameGeometry()
                           : (screen ? screen->availableGeometry() : QRect(0, 0, 640, 480));
  frame->move(CentreOn(area, frame->size(), screen));
  frame->winId();
  if (ownerWindow && ownerWindow->windowHandle() && frame->windowHandle())
    frame->windowHandle()->setTransientParent(ownerWindow->windowHandle());
}

void KeepDialogEnabled(QWidget *frame) {
  if (frame != nullptr)
    frame->setEnabled(true);
}

void SettleActivation(QWidget *frame) {
  if (frame != nullptr && !frame->isActiveWindow())
    QCoreApplication::processEvents();
}

} // namespace win::qt
