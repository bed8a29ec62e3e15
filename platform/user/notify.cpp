// Notifications to every top-level window.
#include "platform/internal/notify.h"

namespace win::internal {

void BroadcastWinIniChange(const char *) {}

} // namespace win::internal
