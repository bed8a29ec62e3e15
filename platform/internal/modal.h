// Showing a back end's own Qt dialog (a driver's setup dialog) modal on the
// layer's loop: the owner is disabled, the main window keeps its messages,
// and the call returns when the widget is closed or hidden.
#pragma once

#include "platform/types.h"

class QWidget;

namespace win::internal {

void RunModalWidget(QWidget *widget, HWND owner);
// The Qt widget behind a window, to parent a back end's dialog (or nullptr).
QWidget *WidgetOfWindow(HWND hwnd);

} // namespace win::internal
