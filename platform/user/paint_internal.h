// Erasing a window's background. Private to the USER module.
#pragma once

#include "platform/types.h"

namespace win::internal {

// Fills what the current paint covers with the class background; false when
// the class has none (or the brush cannot be used).
bool EraseBackground(HWND hwnd, HDC hdc);

} // namespace win::internal
