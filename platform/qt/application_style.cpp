// A menu bar makes the icon of its extension button (the one that shows the
// menus that do not fit) as it is made, though the button shows only when the
// window is too narrow for the menus. Loading an icon's images starts Qt's
// image format plugins, a tenth of the time to the first window; so those two
// icons are asked of the style when first drawn or measured.
#include "platform/qt/application_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

namespace win::qt {
namespace {

// A style's standard icon, asked of the style on first use.
class DeferredStandardIcon : public QIconEngine {
public:
  DeferredStandardIcon(QStyle *style, QStyle::StandardPixmap which, const QWidget *widget)
      // QPointer holds no const object; the widget is only handed back.
      : style_(style), which_(which), widget_(const_cast<QWidget *>(widget)) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().pixmap(size, mode, state);
  }
  // Qt asks for size in device pixels, at scale device pixels to the logical one.
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Loaded().pixmap(size / scale, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Loaded().availableSizes(mode, state);
  }
  QIconEngine *clone() const override { return new DeferredStandardIcon(*this); }

private:
  DeferredStandardIcon(const DeferredStandardIcon &) = default;

  const QIcon &Loaded() {
    if (!loaded_) {
      loaded_ = true;
      if (style_ != nullptr)
        icon_ = style_->standardIcon(which_, nullptr, widget_.data());
    }
    return icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QPointer<QWidget> widget_;
  QIcon icon_;
  bool loaded_ = false;
};

class DeferredExtensionIcons : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                     const QWidget *widget) const override {
    // With an option the icon could depend on it, and the option is the
    // caller's; the menu bar passes none.
    if (option == nullptr && (which == SP_ToolBarHorizontalExtensionButton ||
                              which == SP_ToolBarVerticalExtensionButton))
      return QIcon(new DeferredStandardIcon(baseStyle(), which, widget));
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

} // namespace

void InstallApplicationStyle() {
  // The proxy takes the style Qt chose (a desktop's, or one the user asked
  // for) as its base, and the application takes the proxy.
  QApplication::setStyle(new DeferredExtensionIcons(QApplication::style()));
}

} // namespace win::qt
