// The frame and client surface widgets.
#include "platform/qt/widgets.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>

#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win::qt {

ClientSurface::ClientSurface(HWND hwnd, QColor fill, QWidget *parent)
    : QWidget(parent), hwnd_(hwnd), fill_(fill) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

QImage &ClientSurface::image() {
  if (image_.size() != size())
    Resize();
  return image_;
}

void ClientSurface::Resize() {
  QSize old = image_.size();
  QSize now = size().expandedTo(QSize(1, 1));
  if (old == now)
    return;
  QImage next(now, QImage::Format_ARGB32_Premultiplied);
  next.fill(fill_);
  if (!image_.isNull()) {
    QPainter painter(&next);
    painter.drawImage(0, 0, image_);
  }
  image_ = std::move(next);
  // What was drawn stays; only the newly exposed strips need painting.
  RECT right{old.width(), 0, now.width(), now.height()};
  RECT below{0, old.height(), now.width(), now.height()};
  if (right.right > right.left)
    InvalidateRect(hwnd_, &right, TRUE);
  if (below.bottom > below.top)
    InvalidateRect(hwnd_, &below, TRUE);
}

void ClientSurface::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  const QImage &shown = image();
  painter.drawImage(event->rect(), shown, event->rect());
}

void ClientSurface::resizeEvent(QResizeEvent *) {
  Resize();
  if (size() == notified_)
    return;
  notified_ = size();
  PostMessage(hwnd_, WM_SIZE, 0,
              MAKELPARAM(static_cast<WORD>(width()), static_cast<WORD>(height())));
}

Frame::Frame(HWND hwnd, QWidget *owner, Qt::WindowFlags flags)
    : QWidget(owner, flags), hwnd_(hwnd) {}

void Frame::SetClient(ClientSurface *client) {
  client_ = client;
  Arrange();
}

void Frame::SetMenuBar(QMenuBar *bar) {
  menuBar_ = bar;
  Arrange();
}

void Frame::Arrange() {
  int top = 0;
  if (menuBar_ != nullptr) {
    top = menuBar_->heightForWidth(width());
    if (top <= 0)
      top = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), top);
  }
  if (client_ != nullptr)
    client_->setGeometry(0, top, width(), std::max(0, height() - top));
}

void Frame::closeEvent(QCloseEvent *event) {
  // Qt must not close the window itself: the window procedure decides.
  event->ignore();
  if (internal::WindowTakesInput(hwnd_))
    PostMessage(hwnd_, WM_CLOSE, 0, 0);
}

void Frame::resizeEvent(QResizeEvent *) {
  Arrange();
}

} // namespace win::qt
