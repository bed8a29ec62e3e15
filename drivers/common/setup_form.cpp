// The setup dialogs' common frame.
#include "drivers/common/setup_form.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/internal/modal.h"

namespace win::drv {

// The widgets belong to the dialog through Qt's parent ownership.
SetupForm::SetupForm(HWND owner, const QString &title, const QString &objectName)
    : owner_(owner), dialog_(internal::WidgetOfWindow(owner)) {
  dialog_.setWindowTitle(title);
  dialog_.setObjectName(objectName);
  auto *layout = new QVBoxLayout(&dialog_);
  form_ = new QFormLayout;
  layout->addLayout(form_);
  error_ = new QLabel(&dialog_);
  error_->setObjectName("error");
  error_->setWordWrap(true);
  error_->setStyleSheet("color: #b00020");
  error_->hide();
  layout->addWidget(error_);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog_);
  layout->addWidget(buttons_);
  QObject::connect(buttons_, &QDialogButtonBox::rejected, &dialog_, &QDialog::reject);
}

QComboBox *SetupForm::addCombo(const QString &label) {
  auto *combo = new QComboBox(&dialog_);
  form_->addRow(label, combo);
  return combo;
}

void SetupForm::showError(const QString &text) {
  error_->setText(text);
  error_->setVisible(!text.isEmpty());
}

void SetupForm::closeOnly() {
  buttons_->setStandardButtons(QDialogButtonBox::Close);
}

namespace {

// The window manager cuts a title that does not fit ("korvan... Setup"): the
// dialog is as wide as its title in a bold face, with room for the frame's
// buttons beside it, and never narrower than its controls want.
void FitTitle(QDialog &dialog) {
  QFont bold = dialog.font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const int title = metrics.horizontalAdvance(dialog.windowTitle()) + 8 * metrics.height();
  dialog.setMinimumWidth(std::max(title, dialog.minimumSizeHint().width()));
}

} // namespace

bool SetupForm::run(const std::function<bool()> &accept) {
  QObject::connect(buttons_, &QDialogButtonBox::accepted, &dialog_, [this, accept] {
    if (accept())
      dialog_.accept();
  });
  FitTitle(dialog_);
  internal::RunModalWidget(&dialog_, owner_);
  return dialog_.result() == QDialog::Accepted;
}

void SelectData(QComboBox *combo, const QVariant &value) {
  const int index = combo->findData(value);
  if (index >= 0)
    combo->setCurrentIndex(index);
}

} // namespace win::drv
