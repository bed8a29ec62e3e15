// The one place where the layer records a failure: the last error, and why
// as the failure's text for GetFailureText, so a short why that names the
// object ("cannot create the output folder X: Not a directory") serves the
// user; the line on stderr that names where is a diagnostic (see kernel.h).
// Returns false so callers can write `return Fail(...)`. An empty where gives
// a plain message for the user, naming no function, always on stderr.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace win::internal {

bool Fail(std::string_view where, std::string_view why, DWORD code = 1);

} // namespace win::internal
