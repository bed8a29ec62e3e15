// The main window: creation, menu states, About, Exit and Close.
#include "tests/app/shell_fixture.h"

#include <climits>
#include <cstring>

#include "platform/user/window_internal.h"
#include "resources/resources.h"

namespace {

TEST_F(ShellTest, CreationFillsTheProgramState) {
  ASSERT_NE(StartMainWindow(), 0u);
  EXPECT_NE(appstate.hInst, 0u);
  EXPECT_NE(appstate.hMenu, 0u);
  EXPECT_EQ(appstate.hMenu, GetMenu(hwnd));
  EXPECT_NE(appstate.hFontTable, 0u);
  EXPECT_NE(appstate.FONTTABLE, nullptr);
  EXPECT_EQ(appstate.nCurFont, 0);
  EXPECT_EQ(appstate.bStopped, 1);
  EXPECT_EQ(appstate.bHelpMode, 0);
  EXPECT_EQ(appstate.bCapture, 0);
  EXPECT_EQ(appstate.hText, 0u);
  EXPECT_NE(appstate.lpfnAbortFunc, nullptr);
  EXPECT_NE(appstate.lpfnFontFunc, nullptr);
  EXPECT_NE(appstate.lpfnOpenDlgProc, nullptr);
  char title[32];
  GetWindowText(hwnd, title, sizeof title);
  EXPECT_STREQ(title, "Korvanel");
  EXPECT_FALSE(QuitWasAsked());
}

// The failure is set up before the window is made, so it strikes the font table during creation.
// The window still comes up, with a quit already pending.
TEST_F(ShellTest, NoFontTableEndsTheProgramAtTheNextTurnWithoutAMessage) {
  win::test::FailAllocations(1);
  ASSERT_NE(StartMainWindow(), 0u);
  EXPECT_EQ(appstate.hFontTable, 0u);
  EXPECT_TRUE(IsWindow(hwnd));
  // Starts at -1 so that the 0 expected below can only come from the quit message.
  int code = -1;
  EXPECT_TRUE(QuitWasAsked(&code));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Boxes().empty());
  // TearDown does not undo this setting, so the test ends it itself.
  win::test::FailAllocations(0);
}

// The three inputs of a case, then the states expected of four menu items. Paste follows the
// clipboard, Capture and Release are opposites that follow bCapture, and Abort is enabled only
// while bStopped is 0.
struct MenuCase {
  const char *name;
  bool clipboardText;
  BOOL capturing;
  BOOL stopped;
  UINT paste, capture, release, abort;
};

class MenuStates : public ShellTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuStates, FollowTheClipboardCaptureAndPrinting) {
  const MenuCase &c = GetParam();
  ASSERT_NE(StartMainWindow(), 0u);
  if (c.clipboardText)
    win::test::SetClipboardBytes("some text");
  else
    win::test::ClearClipboard();
  appstate.bCapture = c.capturing;
  appstate.bStopped = c.stopped;
  // SendMessage returns once the window has handled the message, so the states can be read at
  // once. The clipboard and both flags must be set before it.
  SendMessage(hwnd, WM_INITMENU, appstate.hMenu, 0);
  HMENU menu = appstate.hMenu;
  EXPECT_EQ(GetMenuState(menu, IDM_PASTE, MF_BYCOMMAND), c.paste);
  EXPECT_EQ(GetMenuState(menu, IDM_CAPTURE, MF_BYCOMMAND), c.capture);
  EXPECT_EQ(GetMenuState(menu, IDM_RELEASE, MF_BYCOMMAND), c.release);
  EXPECT_EQ(GetMenuState(menu, IDM_ABORT, MF_BYCOMMAND), c.abort);
  // These items stay enabled in all the cases, whether capturing or printing.
  for (UINT id :
       {IDM_SETUP, IDM_OPEN, IDM_PRINT, IDM_PRINTPAGES, IDM_LAYOUT, IDM_FONTS, IDM_EXIT, IDM_ABOUT})
    EXPECT_EQ(GetMenuState(menu, id, MF_BYCOMMAND), MF_ENABLED) << id;
  // The flags were set by hand, without joining the viewer chain or starting a job, so they go
  // back to idle before TearDown destroys the window.
  appstate.bCapture = 0;
  appstate.bStopped = 1;
}

// In "printing", for example, the clipboard is empty and bStopped is 0, so Paste is grayed and
// Abort enabled. The names become part of the test names, where GoogleTest takes only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuStates,
    ::testing::Values(
        MenuCase{"idle_no_text", false, 0, 1, MF_GRAYED, MF_ENABLED, MF_GRAYED, MF_GRAYED},
        MenuCase{"idle_text", true, 0, 1, MF_ENABLED, MF_ENABLED, MF_GRAYED, MF_GRAYED},
        MenuCase{"capturing", true, 1, 1, MF_ENABLED, MF_GRAYED, MF_ENABLED, MF_GRAYED},
        MenuCase{"printing", false, 0, 0, MF_GRAYED, MF_ENABLED, MF_GRAYED, MF_ENABLED}),
    [](const ::testing::TestParamInfo<MenuCase> &info) { return std::string(info.param.name); });

// With bytes at 0 no block is allocated and hText stays 0. The 70000 case would read 4464 if the
// size were cut to 16 bits.
struct AboutCase {
  const char *name;
  DWORD bytes;
  const char *text;
};

class About : public ShellTest, public ::testing::WithParamInterface<AboutCase> {};

TEST_P(About, ShowsTheWholeSizeOfTheTextAfterABeep) {
  const AboutCase &c = GetParam();
  ASSERT_NE(StartMainWindow(), 0u);
  if (c.bytes != 0)
    appstate.hText = GlobalAlloc(GMEM_MOVEABLE, c.bytes);
  std::vector<UINT> beepsBeforeBox;
  // Set before the command is posted, since the box comes up inside RunLoop. Taking the beeps
  // while the box is still open proves that the beep came first; ending the box lets RunLoop go
  // on.
  win::test::OnNextMessageBox([&](HWND box) {
    beepsBeforeBox = win::test::TakeBeeps();
    win::test::EndMessageBox(box, IDOK);
  });
  PostMessage(hwnd, WM_COMMAND, IDM_ABOUT, 0);
  RunLoop();
  EXPECT_EQ(beepsBeforeBox, (std::vector<UINT>{MB_ICONASTERISK}));
  std::vector<win::test::MessageBoxRecord> boxes = win::test::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "About Korvanel");
  EXPECT_EQ(boxes[0].text, c.text);
  EXPECT_EQ(boxes[0].style, MB_ICONINFORMATION);
  EXPECT_EQ(boxes[0].owner, hwnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, About,
                         ::testing::Values(AboutCase{"no_text", 0, "0 bytes."},
                                           AboutCase{"beyond_64k", 70000, "70000 bytes."}),
                         [](const ::testing::TestParamInfo<AboutCase> &info) {
                           return std::string(info.param.name);
                         });

TEST_F(ShellTest, ExitWhileCapturingLeavesTheChainFreesTheBlocksAndQuits) {
  ASSERT_NE(StartMainWindow(), 0u);
  // Joins the viewer chain for real and keeps the next viewer, so that Exit has a chain to leave.
  appstate.hwndNextViewer = SetClipboardViewer(hwnd);
  appstate.bCapture = 1;
  appstate.hText = GlobalAlloc(GMEM_MOVEABLE, 100);
  ASSERT_EQ(GetClipboardViewer(), hwnd);
  PostMessage(hwnd, WM_COMMAND, IDM_EXIT, 0);
  RunLoop();
  EXPECT_NE(GetClipboardViewer(), hwnd);
  EXPECT_EQ(appstate.bCapture, 0);
  EXPECT_EQ(appstate.hText, 0u);
  EXPECT_EQ(appstate.FONTTABLE, nullptr);
  EXPECT_EQ(appstate.hFontTable, 0u);
  EXPECT_EQ(appstate.bStopped, 1);
  // The window is not destroyed first: the loop just ends.
  EXPECT_TRUE(IsWindow(hwnd));
  int code = -1;
  EXPECT_TRUE(QuitWasAsked(&code));
  EXPECT_EQ(code, 0);
}

TEST_F(ShellTest, CloseDestroysTheWindowAndEndsTheLoopWithZero) {
  ASSERT_NE(StartMainWindow(), 0u);
  appstate.hText = GlobalAlloc(GMEM_MOVEABLE, 100);
  // Starts as if a job were printing, so the 1 expected at the end must have been set by closing.
  appstate.bStopped = 0;
  PostMessage(hwnd, WM_CLOSE, 0, 0);
  MSG msg;
  // A plain GetMessage loop instead of RunLoop, which would stop short of the quit. GetMessage
  // returns 0 on WM_QUIT and leaves it in msg, so wParam below is the exit code.
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(appstate.bStopped, 1);
  EXPECT_EQ(appstate.hText, 0u);
  EXPECT_EQ(appstate.hFontTable, 0u);
  EXPECT_EQ(appstate.FONTTABLE, nullptr);
}

TEST_F(ShellTest, AnUnknownCommandDoesNothing) {
  ASSERT_NE(StartMainWindow(), 0u);
  PostMessage(hwnd, WM_COMMAND, 12345, 0);
  RunLoop();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(QuitWasAsked());
}

// The page keys are accelerators of their own, plain and never shifted;
// the wheel runs the same commands; a menu item and its Shift+G open Print
// Pages.
TEST_F(ShellTest, ThePageKeysTheWheelAndPrintPagesReachTheirCommands) {
  using namespace win::internal;
  ASSERT_NE(StartMainWindow(), 0u);
  // Two zeroed bytes make an empty text. The goals below are therefore not cut to the pages there
  // are: the second Page Down still gives 3.
  appstate.hText = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2);
  // An input and the Preview.nGoal expected after it. The steps share one window and build on each
  // other, so their order matters: 2, 3, back to 2, unchanged with Shift, INT_MAX at End, 1 at
  // Home, then 2 by the wheel.
  struct Step {
    const char *what;
    std::function<void()> input;
    int goal;
  };
  const Step steps[] = {
      {"Page Down", [&] { PostKeyStroke(hwnd, VK_NEXT, 0, MOD_NONE); }, 2},
      {"Page Down again", [&] { PostKeyStroke(hwnd, VK_NEXT, 0, MOD_NONE); }, 3},
      {"Page Up", [&] { PostKeyStroke(hwnd, VK_PRIOR, 0, MOD_NONE); }, 2},
      {"Shift+Page Down is none of them", [&] { PostKeyStroke(hwnd, VK_NEXT, 0, MOD_SHIFT); }, 2},
      {"End", [&] { PostKeyStroke(hwnd, VK_END, 0, MOD_NONE); }, INT_MAX},
      {"Home", [&] { PostKeyStroke(hwnd, VK_HOME, 0, MOD_NONE); }, 1},
      {"the wheel towards the user",
       [&] {
         // The wheel's turn travels in the high word of wParam. WORD turns -120 into 65416, so no
         // sign bits spill above that word, and the cast to WPARAM comes before the shift so that
         // it is not done in int.
         PostInputMessage(hwnd, WM_MOUSEWHEEL, static_cast<WPARAM>(WORD(-WHEEL_DELTA)) << 16, 0,
                          MOD_NONE);
       },
       2},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.what);
    step.input();
    RunLoop();
    EXPECT_EQ(appstate.Preview.nGoal, step.goal);
  }
  // File: Open, Print, Print Pages, Print Setup.
  const MENUITEMTEMPLATE &file = MainMenu.items[0];
  // Stops the test here if the menu is too short, before items[2] is read.
  ASSERT_GE(file.count, 3u);
  EXPECT_EQ(file.items[2].id, IDM_PRINTPAGES);
  EXPECT_STREQ(file.items[2].text, "Print Pa&ges... Shift + G");
  bool opened = false;
  // Set before the keystroke, because the dialog opens inside RunLoop. Cancel closes it again, and
  // opened shows that it came up at all.
  win::test::OnNextDialog([&](HWND dlg) {
    opened = true;
    win::test::PressButton(dlg, IDCANCEL);
  });
  PostKeyStroke(hwnd, 'G', U'G', MOD_SHIFT);
  RunLoop();
  EXPECT_TRUE(opened);
}

} // namespace
