// Turns Qt's input on the layer's windows into messages. Private to
// platform/qt.
#pragma once

#include <QObject>
#include <memory>

namespace win::qt {

// Installed on the application for its lifetime; also posts WM_SETFOCUS and
// WM_KILLFOCUS as Qt's focus moves between windows.
std::unique_ptr<QObject> MakeInputFilter();

} // namespace win::qt
