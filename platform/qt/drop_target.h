// Qt's drag and drop events on the layer's windows, as dropped files. Private
// to platform/qt.
#pragma once

class QEvent;
class QWidget;

namespace win::qt {

// A drag entering, moving over, leaving or dropping on a widget: true when
// the widget is a window that takes dropped files, and the event was dealt
// with here.
bool HandleDragEvent(QWidget *widget, QEvent *event);

} // namespace win::qt
