// Edit widgets. The limit is a validator, which QLineEdit applies to what is
// typed or pasted but not to setText: the program's own texts may be longer.
#include <QLineEdit>
#include <QValidator>

#include "platform/qt/text_codec.h"
#include "platform/user/backend_controls.h"

namespace win::qt {
namespace {

// Refuses an edit that grows the text beyond the limit; a text that is over
// it already can still be shortened.
class LimitValidator : public QValidator {
public:
  explicit LimitValidator(QObject *parent) : QValidator(parent) {}
  void setLimit(int limit) { limit_ = limit; }
  // The length of the text as it stood before the edit being validated.
  void setCurrent(qsizetype length) { current_ = length; }

  State validate(QString &input, int &) const override {
    if (limit_ > 0 && input.size() > limit_ && input.size() > current_)
      return Invalid;
    return Acceptable;
  }

private:
  int limit_ = 0;
  qsizetype current_ = 0;
};

class EditBox : public QLineEdit {
public:
  EditBox(QWidget *parent, const ControlEvents &events) : QLineEdit(parent) {
    validator_ = new LimitValidator(this);
    setValidator(validator_);
    connect(this, &QLineEdit::textChanged, this, [this, events](const QString &text) {
      validator_->setCurrent(text.size());
      if (events.changed)
        events.changed();
    });
  }
  LimitValidator *limit() { return validator_; }

private:
  LimitValidator *validator_;
};

EditBox *Edit(QWidget *widget) {
  return dynamic_cast<EditBox *>(widget);
}

} // namespace

QWidget *CreateEditWidget(DWORD style, std::string_view text, QWidget *parent,
                          ControlEvents events) {
  auto *edit = new EditBox(parent, events);
  edit->setAlignment(((style & 0x3) == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                     Qt::AlignVCenter);
  edit->setFrame((style & WS_BORDER) != 0);
  edit->blockSignals(true);
  edit->setText(FromLayerText(text));
  edit->blockSignals(false);
  edit->limit()->setCurrent(edit->text().size());
  return edit;
}

std::string EditText(QWidget *edit) {
  auto *e = Edit(edit);
  return e ? FromDisplay(e->text()) : std::string();
}

void SetEditText(QWidget *edit, std::string_view text) {
  if (auto *e = Edit(edit))
    e->setText(FromLayerText(text));
}

void SetEditLimit(QWidget *edit, int characters) {
  if (auto *e = Edit(edit))
    e->limit()->setLimit(characters);
}

void SetEditSelection(QWidget *edit, int start, int end) {
  auto *e = Edit(edit);
  if (!e)
    return;
  int length = static_cast<int>(e->text().size());
  if (end < 0 || end > length)
    end = length;
  start = std::clamp(start, 0, end);
  e->setSelection(start, end - start);
}

bool EditHasSelection(QWidget *edit) {
  auto *e = Edit(edit);
  return e && e->hasSelectedText();
}

void DeleteEditSelection(QWidget *edit) {
  auto *e = Edit(edit);
  if (e && e->hasSelectedText()) {
    QString text = e->text();
    int start = e->selectionStart();
    text.remove(start, e->selectedText().size());
    e->setText(text);
    e->setCursorPosition(start);
  }
}

} // namespace win::qt
