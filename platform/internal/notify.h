// Notifications the layer sends to every top-level window.
#pragma once

namespace win::internal {

// Posts WM_WININICHANGE (lParam: the section name) to every top-level window.
void BroadcastWinIniChange(const char *section);

} // namespace win::internal
