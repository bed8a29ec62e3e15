// The one place where the layer records a failure: a line on stderr and the
// last error. Returns false so callers can write `return Fail(...)`. An
// empty where gives a plain message for the user, naming no function.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace win::internal {

bool Fail(std::string_view where, std::string_view why, DWORD code = 1);

} // namespace win::internal
