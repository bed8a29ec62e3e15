// Pieces of the drivers' setup dialogs: a form with an error line, and the
// OK/Cancel buttons, shown modal on the layer's loop.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <functional>

#include "platform/types.h"

namespace win::drv {

class SetupForm {
public:
  // The dialog's parent is the owner window's widget.
  SetupForm(HWND owner, const QString &title, const QString &objectName);

  QDialog &dialog() { return dialog_; }
  QFormLayout &form() { return *form_; }
  QComboBox *addCombo(const QString &label);
  // Shown above the buttons; an empty text hides it.
  void showError(const QString &text);
  // accept() is called when OK is pressed; it closes the dialog by returning
  // true. Runs the dialog until it closes; true for OK.
  bool run(const std::function<bool()> &accept);
  // With nothing to set: only a Close button.
  void closeOnly();

private:
  HWND owner_;
  QDialog dialog_;
  QFormLayout *form_;
  QLabel *error_;
  QDialogButtonBox *buttons_;
};

// Selects the entry whose data is value, if there is one.
void SelectData(QComboBox *combo, const QVariant &value);

} // namespace win::drv
