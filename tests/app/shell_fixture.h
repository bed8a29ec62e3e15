// The program's main window over the layer's seams: boxes answered by the
// test, the substitute clipboard, a profile folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "platform/testing/seams.h"

class ShellTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Makes the main window as WinMain does; 0 when it could not be made.
  HWND StartMainWindow();
  // Runs what is queued as WinMain's loop would, accelerators included.
  // Stops at a quit, which stays pending for QuitWasAsked.
  void RunLoop();
  // True when the program asked to quit (the quit is taken).
  static bool QuitWasAsked(int *code = nullptr);
  // (caption, text) of every box shown since the last call.
  static std::vector<std::pair<std::string, std::string>> Boxes();

  HWND hwnd = 0;
  HACCEL hAccel = 0;
};
