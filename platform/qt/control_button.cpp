// Button widgets: push buttons, check boxes and radio buttons of the plain
// kinds (the program sets their checks), group boxes and owner-drawn buttons.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

#include "platform/internal/surface_dc.h"
#include "platform/qt/text_codec.h"
#include "platform/user/backend_controls.h"

namespace win::qt {
namespace {

constexpr DWORD KIND_MASK = 0xF;

// Check boxes and radio buttons as small as the dialog units expect: a
// one-letter radio button is 14 units wide.
class CompactIndicators : public QProxyStyle {
public:
  int pixelMetric(PixelMetric metric, const QStyleOption *option,
                  const QWidget *widget) const override {
    switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
      return 11;
    case PM_RadioButtonLabelSpacing:
    case PM_CheckBoxLabelSpacing:
      return 3;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

QStyle *IndicatorStyle() {
  static QPointer<CompactIndicators> style;
  if (style.isNull()) {
    style = new CompactIndicators;
    style->setParent(qApp);
  }
  return style.data();
}

class PlainCheckBox : public QCheckBox {
public:
  using QCheckBox::QCheckBox;

protected:
  void nextCheckState() override {}
};

class PlainRadioButton : public QRadioButton {
public:
  explicit PlainRadioButton(const QString &text, QWidget *parent) : QRadioButton(text, parent) {
    setAutoExclusive(false);
  }

protected:
  void nextCheckState() override {}
};

// Shows the image its owner draws into; pressed state is kept for the owner.
class OwnerDrawButton : public QAbstractButton {
public:
  using QAbstractButton::QAbstractButton;

  void setDraw(OwnerDraw draw) {
    draw_ = std::move(draw);
    redraw();
  }

  void redraw() {
    if (width() <= 0 || height() <= 0)
      return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(internal::DevicePixels(width(), ratio),
                       internal::DevicePixels(height(), ratio));
    if (image_.size() != pixels || image_.devicePixelRatio() != ratio) {
      image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
      image_.setDevicePixelRatio(ratio);
      image_.fill(Qt::white);
    }
    if (draw_)
      draw_(image_.bits(), image_.width(), image_.height(), static_cast<int>(image_.bytesPerLine()),
            ratio);
    update();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    if (image_.devicePixelRatio() != devicePixelRatioF())
      redraw();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image_);
  }
  void resizeEvent(QResizeEvent *) override { redraw(); }

private:
  OwnerDraw draw_;
  QImage image_;
};

void Connect(QAbstractButton *button, const ControlEvents &events) {
  QObject::connect(button, &QAbstractButton::clicked, button, [events] {
    if (events.clicked)
      events.clicked();
  });
}

} // namespace

QWidget *CreateButtonWidget(DWORD style, std::string_view text, QWidget *parent,
                            ControlEvents events) {
  QString label = FromLayerText(text);
  switch (style & KIND_MASK) {
  case BS_CHECKBOX: {
    auto *box = new PlainCheckBox(label, parent);
    box->setStyle(IndicatorStyle());
    Connect(box, events);
    return box;
  }
  case BS_RADIOBUTTON: {
    auto *radio = new PlainRadioButton(label, parent);
    radio->setStyle(IndicatorStyle());
    Connect(radio, events);
    return radio;
  }
  case BS_GROUPBOX: {
    // It frames controls made before it: it must never take their clicks.
    auto *group = new QGroupBox(label, parent);
    group->setAttribute(Qt::WA_TransparentForMouseEvents);
    group->setFocusPolicy(Qt::NoFocus);
    return group;
  }
  case BS_OWNERDRAW: {
    auto *owner = new OwnerDrawButton(parent);
    owner->setText(label);
    owner->setFocusPolicy(Qt::NoFocus);
    Connect(owner, events);
    return owner;
  }
  default: {
    auto *push = new QPushButton(label, parent);
    push->setAutoDefault(false);
    push->setDefault((style & KIND_MASK) == BS_DEFPUSHBUTTON);
    Connect(push, events);
    return push;
  }
  }
}

void SetButtonText(QWidget *button, std::string_view text) {
  if (auto *b = qobject_cast<QAbstractButton *>(button))
    b->setText(FromLayerText(text));
  else if (auto *group = qobject_cast<QGroupBox *>(button))
    group->setTitle(FromLayerText(text));
}

void SetButtonCheck(QWidget *button, int check) {
  if (auto *b = qobject_cast<QAbstractButton *>(button); b && b->isCheckable())
    b->setChecked(check != 0);
}

int ButtonCheck(QWidget *button) {
  auto *b = qobject_cast<QAbstractButton *>(button);
  return b && b->isCheckable() && b->isChecked() ? 1 : 0;
}

void SetButtonPushed(QWidget *button, bool pushed) {
  if (auto *b = qobject_cast<QAbstractButton *>(button))
    b->setDown(pushed);
}

void SetOwnerDraw(QWidget *button, OwnerDraw draw) {
  if (auto *owner = dynamic_cast<OwnerDrawButton *>(button))
    owner->setDraw(std::move(draw));
}

void RedrawOwnerDraw(QWidget *button) {
  if (auto *owner = dynamic_cast<OwnerDrawButton *>(button))
    owner->redraw();
}

} // namespace win::qt
