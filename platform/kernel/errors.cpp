// Failure recording: the last error, the texts of the failures since it was
// last set, and the diagnostic line on stderr.
#include "platform/internal/errors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/strings.h"

namespace win {
namespace {

DWORD lastError = 0;

// A driver's worker threads may record a failure too.
std::mutex recordLock;
std::string firstFailure;
std::string lastFailure;

bool diagnostics = false;

bool DiagnosticsFromEnvironment() {
  static const bool on = [] {
    const char *value = std::getenv("KORVANEL_DEBUG");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
  }();
  return on;
}

void WriteLine(const std::string &line) {
  const std::string shown = "korvanel: " + kernel::EscapedForTerminal(line) + "\n";
  std::fputs(shown.c_str(), stderr);
}

} // namespace

DWORD GetLastError() {
  return lastError;
}

void SetLastError(DWORD code) {
  std::lock_guard lock(recordLock);
  lastError = code;
  firstFailure.clear();
  lastFailure.clear();
}

int GetFailureText(LPSTR out, int size) {
  std::string text;
  {
    std::lock_guard lock(recordLock);
    text = lastFailure;
    if (!firstFailure.empty() && firstFailure != lastFailure)
      text += ": " + firstFailure;
  }
  if (out == nullptr || size <= 0)
    return 0;
  lstrcpyn(out, text.c_str(), size);
  return lstrlen(out);
}

void ShowDiagnostics(BOOL show) {
  diagnostics = show != FALSE;
}

namespace internal {
bool Fail(std::string_view where, std::string_view why, DWORD code) {
  // A message for the user names no function (it has no "where"), is always
  // written, and is no failure's reason.
  if (where.empty()) {
    WriteLine(std::string(why));
    lastError = code;
    return false;
  }
  if (diagnostics || DiagnosticsFromEnvironment())
    WriteLine(std::string(where) + ": " + std::string(why));
  std::lock_guard lock(recordLock);
  lastError = code;
  if (firstFailure.empty())
    firstFailure = why;
  lastFailure = why;
  return false;
}
} // namespace internal
} // namespace win
