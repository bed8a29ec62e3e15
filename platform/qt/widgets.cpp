// The frame and client surface widgets.
#include "platform/qt/widgets.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>

#include "platform/internal/surface_dc.h"
#include "platform/user/backend_input.h"
#include "platform/user/user.h"

namespace win::qt {

ClientSurface::ClientSurface(HWND hwnd, QColor fill, QWidget *parent)
    : QWidget(parent), hwnd_(hwnd), fill_(fill) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

namespace {

QSize ImageSize(QSize logical, qreal ratio) {
  return {internal::DevicePixels(logical.width(), ratio),
          internal::DevicePixels(logical.height(), ratio)};
}

} // namespace

QImage &ClientSurface::image() {
  if (covered_ != size().expandedTo(QSize(1, 1)) ||
      image_.devicePixelRatio() != devicePixelRatioF())
    Resize();
  return image_;
}

void ClientSurface::Resize() {
  const QSize old = covered_;
  const QSize now = size().expandedTo(QSize(1, 1));
  const qreal ratio = devicePixelRatioF();
  const bool rescaled = !image_.isNull() && image_.devicePixelRatio() != ratio;
  if (old == now && !rescaled)
    return;
  QImage next(ImageSize(now, ratio), QImage::Format_ARGB32_Premultiplied);
  next.setDevicePixelRatio(ratio);
  next.fill(fill_);
  if (!image_.isNull() && !rescaled) {
    QPainter painter(&next);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), image_);
  }
  image_ = std::move(next);
  covered_ = now;
  // An image at another ratio is drawn again whole, never scaled.
  if (rescaled) {
    InvalidateRect(hwnd_, nullptr, TRUE);
    return;
  }
  // What was drawn stays; only the newly exposed strips need painting.
  RECT right{old.width(), 0, now.width(), now.height()};
  RECT below{0, old.height(), now.width(), now.height()};
  if (right.right > right.left)
    InvalidateRect(hwnd_, &right, TRUE);
  if (below.bottom > below.top)
    InvalidateRect(hwnd_, &below, TRUE);
}

bool ClientSurface::event(QEvent *event) {
  // Qt 6.4 has no event of its own for a new ratio; a new screen brings one.
  if (event->type() == QEvent::ScreenChangeInternal)
    Resize();
  return QWidget::event(event);
}

void ClientSurface::paintEvent(QPaintEvent *) {
  // At the image's own ratio the painter copies its pixels one for one; the
  // paint event's clip keeps the copy to what needs showing.
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), image());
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
