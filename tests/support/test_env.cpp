// Paths the tests share.
#include "tests/support/test_env.h"

#include <cstdlib>

#include "platform/api.h"

std::string SourcePath(const std::string &relative) {
  return std::string(KORVANEL_SOURCE_DIR) + "/" + relative;
}

std::string BinaryPath(const std::string &relative) {
  return std::string(KORVANEL_BINARY_DIR) + "/" + relative;
}

bool EveryTestMustRun() {
  const char *must = std::getenv("KORVANEL_TESTS_MUST_RUN");
  // Exactly "1" counts: an unset variable or a value such as "true" gives false.
  return must != nullptr && std::string(must) == "1";
}

DiagnosticsShown::DiagnosticsShown() {
  win::ShowDiagnostics(TRUE);
}

// Turns the lines off without restoring an earlier state, so of two nested objects the inner one
// silences the outer.
DiagnosticsShown::~DiagnosticsShown() {
  win::ShowDiagnostics(FALSE);
}
