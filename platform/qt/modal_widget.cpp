// Back ends' own Qt dialogs, modal on the layer's loop: shown, then the queue
// runs until the dialog is closed or hidden.
#include "platform/internal/modal.h"

#include <QPointer>
#include <QWidget>

#include "platform/user/backend_loop.h"

namespace win::internal {

void RunModalWidget(QWidget *widget, HWND owner) {
  if (widget == nullptr || !EnsureApplication())
    return;
  QPointer<QWidget> guard(widget);
  {
    ModalOwner disabled(owner);
    widget->show();
    widget->raise();
    widget->activateWindow();
    RunModalLoop([&guard] { return guard.isNull() || !guard->isVisible(); });
  }
  // A quit ended the loop: the dialog goes with it.
  if (!guard.isNull() && guard->isVisible())
    guard->hide();
}

} // namespace win::internal
