// The program's main window on the test printer, for the Print command's
// tests: a private configuration folder whose system.ini names TEST.DRV, the
// real creation sequence through WNDPROC, and texts loaded by the text store.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "drivers/test/test_driver.h"
#include "tests/support/temp_folder.h"

constexpr int kTestFontPoints = 24;

class PrintFixture : public ::testing::Test {
public:
  void SetUp() override;
  void TearDown() override;

  // Loads bytes as a file would be loaded, and makes them the current text.
  HGLOBAL LoadText(const std::string &bytes, const std::string &name = "JOB.TXT");
  // n lines "Line 0001 ..." ended by line feeds.
  static std::string Lines(int n, const std::string &prefix = "Line");
  // Takes what the seams recorded so far, so a test sees only its own.
  static void ClearRecords();
  // A quit left pending by Exit or Close ends here, as the main loop would.
  static bool QuitWasPosted();

  // The document's life as the test driver saw it (open, start, page ends,
  // end or abort, close), and the same for a job of that many pages.
  static std::vector<testdrv::CallKind> JobCalls();
  static std::vector<testdrv::CallKind> Job(int pages, bool ended = true);
  static int Count(testdrv::CallKind kind);
  // The texts drawn, in order.
  static std::vector<std::string> DrawnTexts();
  // Pages of one copy of the current text; forgets that job's records.
  int PagesPerCopy();
  static std::vector<UINT> EndBeeps(int copies) { return std::vector<UINT>(copies, 0u); }

  TempFolder folder_;
  HWND hwnd_ = 0;
};
