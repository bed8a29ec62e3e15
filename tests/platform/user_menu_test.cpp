// Menus and accelerators from an instance's resources.
#include "tests/platform/user_fixture.h"

namespace usertest {
namespace {

using MenuTest = UserTest;

// The resource name is given in capitals here and in other spellings by the tests below.
TEST_F(MenuTest, ItemStatesAreKeptByCommandAndByPosition) {
  HMENU menu = LoadMenu(Instance(), "TESTMENU");
  ASSERT_NE(menu, 0u);
  EXPECT_EQ(GetMenuState(menu, IDM_ONE, MF_BYCOMMAND), MF_ENABLED);
  EXPECT_EQ(GetMenuState(menu, IDM_TWO, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(GetMenuState(menu, IDM_DEEP, MF_BYCOMMAND), MF_ENABLED);
  // For an item that opens a popup, GetMenuState packs the number of its items into the high byte,
  // so the flag is masked out before comparing.
  EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION) & MF_POPUP, MF_POPUP);

  // EnableMenuItem returns the state from before the call, so this expects enabled and the next
  // line expects the gray set here.
  EXPECT_EQ(EnableMenuItem(menu, IDM_ONE, MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
  EXPECT_EQ(EnableMenuItem(menu, IDM_ONE, MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(menu, IDM_DEEP, MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
  EXPECT_EQ(GetMenuState(menu, IDM_DEEP, MF_BYCOMMAND), MF_GRAYED);

  // An unknown command gives -1 from both calls, and so does a handle that names no menu.
  // GetMenuState returns a UINT, hence the cast.
  EXPECT_EQ(EnableMenuItem(menu, 999, MF_GRAYED), -1);
  EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuState(0xFFF, IDM_ONE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(LoadMenu(Instance(), "NoSuchMenu"), 0u);
}

TEST_F(MenuTest, AWindowKeepsTheMenuItWasMadeWith) {
  HMENU menu = LoadMenu(Instance(), "testmenu");
  HWND hwnd = MakeWindow(WS_OVERLAPPEDWINDOW, 0, menu);
  EXPECT_EQ(GetMenu(hwnd), menu);
  HWND plain = MakeWindow();
  EXPECT_EQ(GetMenu(plain), 0u);
}

// One key stroke and the wParam of each WM_COMMAND it should cause, in order. An empty list means
// no command at all.
struct AccelCase {
  const char *name;
  UINT vk;
  unsigned modifiers;
  std::vector<WPARAM> commands;
};

class Accelerators : public UserTest, public ::testing::WithParamInterface<AccelCase> {};

// Runs the queue as WinMain does.
void RunAsTheProgram(HWND hwnd, HACCEL accel) {
  MSG msg;
  // PeekMessage returns at once on an empty queue, where GetMessage would block. A message the
  // accelerator took must not be dispatched as well.
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (!TranslateAccelerator(hwnd, accel, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

TEST_P(Accelerators, OnlyTheExactKeyGivesTheCommand) {
  const AccelCase &c = GetParam();
  HMENU menu = LoadMenu(Instance(), "TestMenu");
  HWND hwnd = MakeWindow(WS_OVERLAPPEDWINDOW, 0, menu);
  HACCEL accel = LoadAccelerators(Instance(), "TestKeys");
  ASSERT_NE(accel, 0u);
  // The item is grayed in every case, but it matters to Ctrl+T alone: the table matches the key,
  // yet no command may follow.
  EnableMenuItem(menu, IDM_TWO, MF_GRAYED);
  // Messages from creating the window are run and forgotten first, so that what is recorded later
  // comes from the key.
  test::PumpMessages();
  seen.clear();
  internal::PostKeyStroke(hwnd, c.vk, 0, c.modifiers);
  RunAsTheProgram(hwnd, accel);
  std::vector<WPARAM> commands;
  for (const MSG &m : Seen(WM_COMMAND))
    commands.push_back(m.wParam);
  EXPECT_EQ(commands, c.commands);
  // The window set its menu before a command could come.
  if (!c.commands.empty() || c.vk == 'T') {
    // Ctrl+T expects no command but still WM_INITMENU, which tells a matched key with a grayed
    // item from a key that the table does not hold.
    EXPECT_FALSE(Seen(WM_INITMENU).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Accelerators,
    ::testing::Values(AccelCase{"shift_p", 'P', internal::MOD_SHIFT, {IDM_ONE}},
                      AccelCase{"plain_p", 'P', internal::MOD_NONE, {}},
                      AccelCase{
                          "ctrl_shift_p", 'P', internal::MOD_SHIFT | internal::MOD_CONTROL, {}},
                      AccelCase{"alt_shift_p", 'P', internal::MOD_SHIFT | internal::MOD_ALT, {}},
                      // Its menu item is grayed: the key is swallowed.
                      AccelCase{"ctrl_t_grayed", 'T', internal::MOD_CONTROL, {}},
                      AccelCase{"f5", VK_F1 + 4, internal::MOD_NONE, {IDM_DEEP}}),
    [](const ::testing::TestParamInfo<AccelCase> &info) { return std::string(info.param.name); });

TEST_F(MenuTest, AStaleAcceleratorTableTranslatesNothing) {
  HWND hwnd = MakeWindow();
  // The message is built by hand and never queued. A result of 0 tells a message loop to go on and
  // dispatch it.
  MSG msg{hwnd, WM_KEYDOWN, 'P', 0, 0, {0, 0}};
  EXPECT_EQ(TranslateAccelerator(hwnd, 0xFFF, &msg), 0);
  EXPECT_EQ(LoadAccelerators(Instance(), "Missing"), 0u);
}

} // namespace
} // namespace usertest
