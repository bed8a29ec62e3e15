// Paths the tests share, and what a test does when it cannot run here.
#pragma once

#include <gtest/gtest.h>

#include <string>

std::string SourcePath(const std::string &relative);
std::string BinaryPath(const std::string &relative);

// True where every test must run (KORVANEL_TESTS_MUST_RUN=1, as scripts/test.sh
// and so CI set it): there a test that cannot run fails.
bool EveryTestMustRun();

// A test that cannot run here (a server, a tool or a file it needs is
// missing) ends with the reason: skipped by hand, failed where every test
// must run. Like GTEST_SKIP, it returns from the function it is in.
#define CANNOT_RUN_HERE(reason)                                                                    \
  do {                                                                                             \
    if (EveryTestMustRun())                                                                        \
      GTEST_FAIL() << "cannot run here: " << (reason);                                             \
    else                                                                                           \
      GTEST_SKIP() << (reason);                                                                    \
  } while (0)

// The layer's diagnostic lines on stderr while it lives, for a test that
// reads what a failure said there.
class DiagnosticsShown {
public:
  DiagnosticsShown();
  ~DiagnosticsShown();
  DiagnosticsShown(const DiagnosticsShown &) = delete;
  DiagnosticsShown &operator=(const DiagnosticsShown &) = delete;
};
