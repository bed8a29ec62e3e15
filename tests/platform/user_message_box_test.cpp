// Message boxes and beeps: scripted, shown on the layer's loop, answered by
// keys, ended by a quit; the owner is disabled while the main window keeps
// its messages.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/platform/user_fixture.h"

namespace usertest {
namespace {

constexpr UINT WM_TEST = WM_USER + 2;

using MessageBoxTest = UserTest;

TEST_F(MessageBoxTest, AScriptedAnswerIsReturnedAndEveryBoxIsLogged) {
  HWND hwnd = MakeWindow();
  // The answer has to be set before the call, because MessageBox does not return until the box has
  // been answered.
  test::AnswerNextMessageBox(IDCANCEL);
  EXPECT_EQ(MessageBox(hwnd, "Text", "Caption", MB_OKCANCEL | MB_ICONQUESTION), IDCANCEL);
  std::vector<test::MessageBoxRecord> boxes = test::TakeMessageBoxes();
  // This is an assertion that stops the test, since the lines below index the first record.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, hwnd);
  EXPECT_EQ(boxes[0].text, "Text");
  EXPECT_EQ(boxes[0].caption, "Caption");
  EXPECT_EQ(boxes[0].style, MB_OKCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(boxes[0].answer, IDCANCEL);
}

TEST_F(MessageBoxTest, TheMainWindowKeepsItsMessagesWhileABoxIsUp) {
  HWND hwnd = MakeWindow();
  test::PumpMessages();
  HWND shownBox = 0;
  BOOL ownerEnabledDuringBox = TRUE;
  bool paintedDuringBox = false;
  bool postedDuringBox = false;
  // The order is hook, WM_TEST, WM_PAINT. The hook below invalidates and posts while the box is
  // up, the posted message samples the owner's state, and the paint ends the box with IDOK. If the
  // box's loop did not dispatch messages of the main window, nothing here would end the box and
  // the call would not return.
  answer = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT *) {
    if (message == WM_TEST) {
      postedDuringBox = true;
      ownerEnabledDuringBox = IsWindowEnabled(hwnd);
      return true;
    }
    // The paint comes once the posted message is done: then the box goes.
    if (message == WM_PAINT && shownBox != 0) {
      paintedDuringBox = true;
      test::EndMessageBox(shownBox, IDOK);
    }
    // Returning false hands the paint on to DefWindowProc, which validates the window.
    return false;
  };
  test::OnNextMessageBox([&](HWND box) {
    shownBox = box;
    // The window is invalidated before the post, yet WM_TEST is expected first, because a paint
    // waits until no posted message is left.
    InvalidateRect(hwnd, nullptr, TRUE);
    PostMessage(hwnd, WM_TEST, 0, 0);
  });
  EXPECT_EQ(MessageBox(hwnd, "Wait", "Korvanel", MB_OKCANCEL), IDOK);
  EXPECT_NE(shownBox, 0u);
  EXPECT_TRUE(postedDuringBox);
  // The sample was taken inside WM_TEST, so the owner was disabled while it still got posted
  // messages. It is enabled again once the call returns.
  EXPECT_FALSE(ownerEnabledDuringBox);
  EXPECT_TRUE(paintedDuringBox);
  EXPECT_TRUE(IsWindowEnabled(hwnd));
  EXPECT_FALSE(IsWindow(shownBox));
}

// Keys pressed in order on a box of the given style, and the button they should give. An answer of
// 0, which is no button's id, marks keys that leave the box up.
struct KeyCase {
  const char *name;
  UINT style;
  std::vector<UINT> keys;
  int answer;
};

class MessageBoxKeys : public UserTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MessageBoxKeys, KeysAnswerTheBox) {
  const KeyCase &c = GetParam();
  // A case whose keys leave the box up ends it with a quit.
  bool staysUp = c.answer == 0;
  // The hook runs when the box exists, so the keys can be posted to its handle. They go in ahead
  // of the quit, so the box has its chance to react to them first.
  test::OnNextMessageBox([&](HWND box) {
    for (UINT vk : c.keys)
      internal::PostKeyStroke(box, vk, 0, internal::MOD_NONE);
    if (staysUp)
      PostQuitMessage(0);
  });
  EXPECT_EQ(MessageBox(0, "Keys", "Korvanel", c.style), staysUp ? IDNO : c.answer);
}

// In tab_enter the focus starts on OK, Tab moves it to Cancel and Enter presses the focused
// button, so the answer is IDCANCEL and not the first button. In right_space the arrow moves from
// Yes to No and Space presses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxKeys,
    ::testing::Values(KeyCase{"enter_ok", MB_OK, {VK_RETURN}, IDOK},
                      KeyCase{"escape_ok", MB_OK, {VK_ESCAPE}, IDOK},
                      KeyCase{"enter_okcancel", MB_OKCANCEL, {VK_RETURN}, IDOK},
                      KeyCase{"escape_okcancel", MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
                      KeyCase{"tab_enter", MB_OKCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
                      KeyCase{"right_space", MB_YESNO, {VK_RIGHT, VK_SPACE}, IDNO},
                      KeyCase{"enter_yes", MB_YESNO, {VK_RETURN}, IDYES},
                      // Esc leaves a Yes/No box up; the quit then answers No.
                      KeyCase{"escape_yesno", MB_YESNO, {VK_ESCAPE}, 0}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, AQuitWhileABoxIsUpEndsItAndReachesTheOuterLoop) {
  HWND hwnd = MakeWindow();
  test::OnNextMessageBox([](HWND) { PostQuitMessage(4); });
  // A quit answers an OK/Cancel box with IDCANCEL, where the Yes/No box above gave IDNO.
  EXPECT_EQ(MessageBox(hwnd, "Sure?", "Korvanel", MB_OKCANCEL), IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(hwnd));
  MSG msg;
  // GetMessage returns FALSE for WM_QUIT and leaves the exit code in wParam. The box's loop must
  // therefore pass the quit on with its 4 instead of using it up.
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(MessageBoxTest, ABoxOverABoxLeavesTheOwnerDisabledUntilTheLastGoes) {
  HWND hwnd = MakeWindow();
  BOOL enabledBetween = TRUE;
  test::OnNextMessageBox([&](HWND outer) {
    // Set inside the outer hook, this one applies to the inner box, which it ends as soon as that
    // box is up.
    test::OnNextMessageBox([](HWND inner) { test::EndMessageBox(inner, IDOK); });
    MessageBox(hwnd, "Inner", "Korvanel", MB_OK);
    // The inner box is gone and the outer one still up. The inner box must not enable an owner
    // that was already disabled when it opened.
    enabledBetween = IsWindowEnabled(hwnd);
    test::EndMessageBox(outer, IDOK);
  });
  EXPECT_EQ(MessageBox(hwnd, "Outer", "Korvanel", MB_OK), IDOK);
  EXPECT_FALSE(enabledBetween);
  EXPECT_TRUE(IsWindowEnabled(hwnd));
}

TEST_F(MessageBoxTest, ABogusOwnerStillShowsTheBox) {
  test::AnswerNextMessageBox(IDOK);
  // A handle that names no window is recorded as owner 0, and a null caption becomes "Error".
  EXPECT_EQ(MessageBox(0xFFF0, "No owner", nullptr, MB_OK), IDOK);
  std::vector<test::MessageBoxRecord> boxes = test::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, 0u);
  EXPECT_EQ(boxes[0].caption, "Error");
}

TEST_F(MessageBoxTest, BeepsAndBoxesGoToTheTraceFile) {
  std::string path = ::testing::TempDir() + "korvanel-trace-test.log";
  // A file left by an earlier run would spoil the comparison, which covers the whole text.
  std::remove(path.c_str());
  setenv("KORVANEL_TRACE", path.c_str(), 1);
  MessageBeep(MB_ICONASTERISK);
  test::AnswerNextMessageBox(IDOK);
  MessageBox(0, "Two\r\nlines\tand a tab", "Korvanel", MB_ICONINFORMATION);
  MessageBeep(0);
  unsetenv("KORVANEL_TRACE");
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  // Fields are separated by tabs and each event ends with a newline, so both are escaped inside
  // the text: "\r\n" becomes a backslash and n, a tab a backslash and t. MB_ICONASTERISK is 0x40,
  // written as 64.
  EXPECT_EQ(all.str(), "beep\t64\nmessagebox\tKorvanel\tTwo\\nlines\\tand a tab\nbeep\t0\n");
  // Beeps are also kept in memory, in order, apart from the trace file.
  EXPECT_EQ(test::TakeBeeps(), (std::vector<UINT>{MB_ICONASTERISK, 0}));
  std::remove(path.c_str());
}

} // namespace
} // namespace usertest
