// Failure recording: stderr and the last error.
#include "platform/internal/errors.h"

#include <cstdio>

#include "platform/kernel/kernel.h"

namespace win {
namespace {
DWORD lastError = 0;
}

DWORD GetLastError() {
  return lastError;
}
void SetLastError(DWORD code) {
  lastError = code;
}

namespace internal {
bool Fail(std::string_view where, std::string_view why, DWORD code) {
  // A message for the user names no function: it has no "where".
  if (where.empty())
    std::fprintf(stderr, "korvanel: %.*s\n", static_cast<int>(why.size()), why.data());
  else
    std::fprintf(stderr, "korvanel: %.*s: %.*s\n", static_cast<int>(where.size()), where.data(),
                 static_cast<int>(why.size()), why.data());
  lastError = code;
  return false;
}
} // namespace internal
} // namespace win
