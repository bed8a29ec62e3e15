// The clipboard commands on the real main window: the Edit menu's states,
// the commands through WM_COMMAND, and leaving the chain at the end.
#include <gtest/gtest.h>

#include <vector>

#include "app/app.h"
#include "platform/entry/entry.h"
#include "platform/testing/seams.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs the commands through the program's own window procedure, menu and resources, in contrast to
// calling the command functions directly. The window and its menu handle are made anew for each
// test.
class ClipboardOnMainWindow : public ::testing::Test {
protected:
  void SetUp() override {
    appstate = {};
    test::SetConfigFolder(config.path());
    // Written before the window is created, so the printer entry is already there for whatever its
    // creation reads.
    config.Write("system.ini", "[windows]\ndevice=PDF Printer,PDF,PDF:\n");
    test::UseSubstituteClipboard(true);
    HINSTANCE inst = CreateInstance(&ProgramResources);
    WNDCLASS wc{};
    wc.lpfnWndProc = WNDPROC;
    wc.hInstance = inst;
    wc.lpszMenuName = szAppName;
    wc.lpszClassName = szAppName;
    RegisterClass(&wc);
    hwnd = CreateWindow(szAppName, szAppName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT,
                        0, 0, 0, inst, nullptr);
    ASSERT_NE(hwnd, 0u);
    // The handle is set while the window is being created; Grayed cannot work without it.
    ASSERT_NE(appstate.hMenu, 0u);
  }
  void TearDown() override {
    // Some tests close the window themselves, so it is destroyed here only if it still exists.
    if (IsWindow(hwnd))
      DestroyWindow(hwnd);
    test::UseSubstituteClipboard(false);
  }

  bool Grayed(UINT id) {
    // The item states are brought up to date on WM_INITMENU, as when a user opens the menu. Asking
    // without it would give the states of the last time.
    SendMessage(hwnd, WM_INITMENU, appstate.hMenu, 0);
    return (GetMenuState(appstate.hMenu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
  }
  void Command(UINT id) { SendMessage(hwnd, WM_COMMAND, id, 0); }

  TempFolder config;
  HWND hwnd = 0;
};

// What counts is whether the clipboard holds text, not whether it can be opened at this moment:
// text held open by another program leaves Paste enabled.
TEST_F(ClipboardOnMainWindow, PasteIsEnabledOnlyWhileTheClipboardHoldsText) {
  struct Case {
    const char *name;
    void (*fill)();
    bool grayed;
  };
  const Case cases[] = {
      {"text", [] { test::SetClipboardBytes("words"); }, false},
      {"an image", [] { test::SetClipboardNonText(); }, true},
      {"nothing", [] { test::ClearClipboard(); }, true},
      {"text held open elsewhere",
       [] {
         test::SetClipboardBytes("words");
         test::HoldClipboardOpen(true);
       },
       false},
  };
  for (const Case &cs : cases) {
    SCOPED_TRACE(cs.name);
    // Lifts any hold before the next case fills the clipboard.
    test::HoldClipboardOpen(false);
    cs.fill();
    EXPECT_EQ(Grayed(IDM_PASTE), cs.grayed);
  }
}

// Exactly one of the two commands is available at a time, and the menu follows the change in both
// directions.
TEST_F(ClipboardOnMainWindow, CaptureAndReleaseTakeTurns) {
  EXPECT_FALSE(Grayed(IDM_CAPTURE));
  EXPECT_TRUE(Grayed(IDM_RELEASE));
  Command(IDM_CAPTURE);
  EXPECT_TRUE(Grayed(IDM_CAPTURE));
  EXPECT_FALSE(Grayed(IDM_RELEASE));
  Command(IDM_RELEASE);
  EXPECT_FALSE(Grayed(IDM_CAPTURE));
  EXPECT_TRUE(Grayed(IDM_RELEASE));
}

// The sizes trace the path: the paste takes 4 bytes and adds a terminator, 5. Joining appends
// "one" without its NUL, 8, and the change to "two" adds 3 more, 11.
TEST_F(ClipboardOnMainWindow, CommandsReachTheTextThroughTheWindowProcedure) {
  test::SetClipboardBytes(std::string("one\0", 4));
  Command(IDM_PASTE);
  ASSERT_NE(appstate.hText, 0u);
  EXPECT_EQ(GlobalSize(appstate.hText), 5u);
  Command(IDM_CAPTURE);
  EXPECT_EQ(GlobalSize(appstate.hText), 8u) << "the join appends at once";
  test::SetClipboardBytes(std::string("two\0", 4));
  test::NotifyClipboardChange();
  test::PumpMessages();
  EXPECT_EQ(GlobalSize(appstate.hText), 11u);
}

// Where copies made in other programs are not heard, Capture would lose them
// without a word: it says so and does not start.
TEST_F(ClipboardOnMainWindow, CaptureThatCannotHearOtherProgramsSaysSoAndDoesNotStart) {
  test::SetClipboardHearsEveryCopy(false);
  test::SetClipboardBytes("on the clipboard\n");
  test::TakeBeeps();
  test::TakeMessageBoxes();
  // The box appears inside the command call, so its answer has to be arranged beforehand.
  test::AnswerNextMessageBox(IDOK);
  Command(IDM_CAPTURE);
  const auto boxes = test::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "This desktop tells Korvanel only of copies made in its own windows.\n"
            "Capture cannot start: it would lose the copies made in other programs.\n"
            "Paste still works. To capture, run Korvanel on X11 or Xwayland.");
  EXPECT_EQ(boxes[0].caption, szAppName);
  // The icon value spans more than one bit, so the masked style is compared with the whole value;
  // a test for nonzero would accept an icon that shares a bit.
  EXPECT_EQ(boxes[0].style & MB_ICONEXCLAMATION, UINT(MB_ICONEXCLAMATION));
  EXPECT_EQ(test::TakeBeeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
  EXPECT_FALSE(appstate.bCapture);
  EXPECT_EQ(GetClipboardViewer(), 0u);
  EXPECT_EQ(appstate.hText, 0u) << "nothing is taken from the clipboard";
  EXPECT_FALSE(Grayed(IDM_CAPTURE));
  EXPECT_TRUE(Grayed(IDM_RELEASE));

  // Paste still works there.
  Command(IDM_PASTE);
  EXPECT_NE(appstate.hText, 0u);
}

// The clipboard is empty at first, so the capture creates no store. hText staying 0 after the late
// copy shows that nothing was added once the window had gone.
TEST_F(ClipboardOnMainWindow, ClosingTheWindowLeavesTheChain) {
  Command(IDM_CAPTURE);
  ASSERT_EQ(GetClipboardViewer(), hwnd);
  DestroyWindow(hwnd);
  EXPECT_EQ(GetClipboardViewer(), 0u);
  EXPECT_FALSE(appstate.bCapture);
  test::SetClipboardBytes("late");
  test::NotifyClipboardChange();
  test::PumpMessages();
  EXPECT_EQ(appstate.hText, 0u);
}

// Takes the menu's way out where the test before destroys the window directly; both have to end
// the capture.
TEST_F(ClipboardOnMainWindow, ExitLeavesTheChain) {
  Command(IDM_CAPTURE);
  Command(IDM_EXIT);
  EXPECT_EQ(GetClipboardViewer(), 0u);
  EXPECT_FALSE(appstate.bCapture);
}

} // namespace
