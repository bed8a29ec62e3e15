// WM_GETTEXT and WM_SETTEXT for the controls: the text is the control's own.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

namespace win::internal {

// Copies at most size - 1 bytes and a NUL; returns the bytes copied.
LRESULT CopyTextOut(std::string_view text, WPARAM size, LPARAM buffer);
std::string_view TextIn(LPARAM text);

} // namespace win::internal
