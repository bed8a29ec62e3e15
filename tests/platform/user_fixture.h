// A window of a test class whose procedure records every message, over an
// instance with a small resource script of its own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/api.h"
#include "platform/testing/seams.h"
#include "platform/user/window_internal.h"

namespace usertest {

constexpr UINT IDM_ONE = 101;
constexpr UINT IDM_TWO = 102;
constexpr UINT IDM_DEEP = 201;

// What the procedure saw, in order.
extern std::vector<MSG> seen;
// Answers a message instead of DefWindowProc when it returns true.
extern std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT *)> answer;

HINSTANCE Instance();
LRESULT RECORDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class UserTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // A shown top-level window of the test class, destroyed after the test.
  HWND MakeWindow(DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = 0, HMENU menu = 0);
  // The messages seen with this number, in order.
  static std::vector<MSG> Seen(UINT message);
  // Ends a pending quit as the program's outer loop would.
  static void TakeQuit();
};

} // namespace usertest
