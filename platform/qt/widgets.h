// The widgets behind the layer's windows: a frame for each top-level window
// and a client surface that shows a window's backing image.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "platform/types.h"

#include <QMenuBar>

namespace win::qt {

// The client area of a window: shows the backing image that BeginPaint draws
// into. The image has the widget's device pixel ratio, so it holds as many
// pixels as the screen shows. A resize keeps what was drawn, invalidates what
// is new and posts WM_SIZE; a new ratio (the window moved to another screen)
// makes a fresh image and invalidates all of it.
class ClientSurface : public QWidget {
public:
  ClientSurface(HWND hwnd, QColor fill, QWidget *parent);
  HWND hwnd() const { return hwnd_; }
  QImage &image(); // sized to the widget, at its ratio

protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void Resize();
  HWND hwnd_;
  QColor fill_;
  QImage image_;
  QSize covered_;  // the logical size the image holds
  QSize notified_; // the size the last WM_SIZE told
};

// A top-level window: the menu bar, if any, above the client surface. The
// window manager's close becomes WM_CLOSE for the window procedure to decide.
class Frame : public QWidget {
public:
  Frame(HWND hwnd, QWidget *owner, Qt::WindowFlags flags);
  void SetClient(ClientSurface *client);
  void SetMenuBar(QMenuBar *bar);
  QMenuBar *menuBar() const { return menuBar_; }
  ClientSurface *client() const { return client_; }
  // Places the menu bar and the client for the frame's current size.
  void Arrange();

protected:
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  HWND hwnd_;
  QPointer<ClientSurface> client_;
  QPointer<QMenuBar> menuBar_;
};

} // namespace win::qt
