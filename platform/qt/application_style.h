// The application's style. Private to platform/qt.
#pragma once

namespace win::qt {

// Wraps the style Qt chose for the application in one that loads the menu
// bar's extension icons when they are first drawn. Call once the
// application object exists, before any widget.
void InstallApplicationStyle();

} // namespace win::qt
