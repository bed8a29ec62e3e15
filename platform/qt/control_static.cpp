// Static text. A text too long for its control (a deep directory) is
// shortened in the middle, so both its ends stay readable.
#include <QLabel>
#include <QResizeEvent>

#include "platform/qt/text_codec.h"
#include "platform/user/backend_controls.h"

namespace win::qt {
namespace {

class StaticText : public QLabel {
public:
  explicit StaticText(QWidget *parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }

  void setFullText(const QString &text) {
    full_ = text;
    setToolTip(text);
    fit();
  }

protected:
  void resizeEvent(QResizeEvent *event) override {
    QLabel::resizeEvent(event);
    fit();
  }

private:
  void fit() { setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, width())); }

  QString full_;
};

} // namespace

QWidget *CreateStaticWidget(std::string_view text, QWidget *parent) {
  auto *label = new StaticText(parent);
  label->setFullText(FromLayerText(text));
  return label;
}

void SetStaticText(QWidget *label, std::string_view text) {
  if (auto *s = dynamic_cast<StaticText *>(label))
    s->setFullText(FromLayerText(text));
}

} // namespace win::qt
