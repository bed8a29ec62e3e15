// Back ends' own Qt dialogs, modal on the layer's loop.
#include "platform/internal/modal.h"

namespace win::internal {

void RunModalWidget(QWidget *, HWND) {}
QWidget *WidgetOfWindow(HWND) { return nullptr; }

} // namespace win::internal
