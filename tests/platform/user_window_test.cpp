// Windows: creation, destruction, closing, text, geometry, stale handles.
#include <cstring>

#include "platform/internal/notify.h"
#include "tests/platform/user_fixture.h"

namespace usertest {
namespace {

using WindowTest = UserTest;

TEST_F(WindowTest, CreationSendsWmCreateWithTheInstance) {
  HINSTANCE seenInstance = 0;
  // The CREATESTRUCT behind lParam belongs to the message, so the instance is copied out while
  // WM_CREATE is handled. Returning false lets creation go on.
  answer = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT *) {
    if (message == WM_CREATE)
      seenInstance = reinterpret_cast<const CREATESTRUCT *>(lParam)->hInstance;
    return false;
  };
  HWND hwnd = MakeWindow();
  ASSERT_NE(hwnd, 0u);
  EXPECT_EQ(seenInstance, Instance());
  EXPECT_EQ(seen.front().message, WM_CREATE);
}

TEST_F(WindowTest, WmCreateReturningMinusOneFailsTheCreation) {
  // The result is written for any message, but it counts just where true is returned, which is for
  // WM_CREATE.
  answer = [](HWND, UINT message, WPARAM, LPARAM, LRESULT *result) {
    *result = -1;
    return message == WM_CREATE;
  };
  EXPECT_EQ(MakeWindow(), 0u);
  // A refused creation still sends WM_DESTROY once, so a procedure can release there what it had
  // set up.
  EXPECT_EQ(Seen(WM_DESTROY).size(), 1u);
}

TEST_F(WindowTest, ADefaultSizeIsPageShapedAndOnTheScreen) {
  // CW_USEDEFAULT stands for the position and for the size, and the zeros after it are not real
  // values. The window is made without MakeWindow, so the test destroys it itself.
  HWND hwnd = CreateWindow("UserTestWindow", "Big", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                           CW_USEDEFAULT, 0, 0, 0, Instance(), nullptr);
  ASSERT_NE(hwnd, 0u);
  RECT r;
  GetWindowRect(hwnd, &r);
  int width = r.right - r.left;
  int height = r.bottom - r.top;
  EXPECT_GT(height, width);
  EXPECT_GT(height, GetSystemMetrics(SM_CYSCREEN) / 2);
  EXPECT_LE(height, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GE(r.left, 0);
  DestroyWindow(hwnd);
}

TEST_F(WindowTest, DestroyingAWindowDestroysItsChildrenFirst) {
  HWND parent = MakeWindow();
  // For a child window the menu argument carries the child's id, here 5, 6 and 7.
  HWND first = MakeWindow(WS_CHILD | WS_VISIBLE, parent, 5);
  HWND second = MakeWindow(WS_CHILD, parent, 6);
  HWND grandchild = MakeWindow(WS_CHILD, first, 7);
  EXPECT_EQ(GetParent(first), parent);
  EXPECT_EQ(internal::LookupWindow(parent)->children, (std::vector<HWND>{first, second}));
  seen.clear();
  EXPECT_TRUE(DestroyWindow(parent));
  std::vector<HWND> order;
  for (const MSG &m : Seen(WM_DESTROY))
    order.push_back(m.hwnd);
  // Children go in reverse order of creation, and each subtree goes before its root: second, then
  // grandchild before first, and the parent at the end.
  EXPECT_EQ(order, (std::vector<HWND>{second, grandchild, first, parent}));
  for (HWND hwnd : {parent, first, second, grandchild})
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowTest, TheSystemMenuCloseGoesThroughWmCloseToDestruction) {
  HWND hwnd = MakeWindow();
  // DefWindowProc turns SC_CLOSE into WM_CLOSE, and its default for that destroys the window. All
  // of it happens inside SendMessage, so no pump is needed.
  SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(Seen(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowTest, StaleAndBogusHandlesAreRefused) {
  HWND hwnd = MakeWindow();
  DestroyWindow(hwnd);
  // The list holds a destroyed window's handle, zero, and two made-up values, one of them wider
  // than 16 bits.
  for (HWND bad : {hwnd, HWND{0}, HWND{0xFFFF}, HWND{0x12345}}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(IsWindow(bad));
    EXPECT_FALSE(DestroyWindow(bad));
    EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
    EXPECT_EQ(SendMessage(bad, WM_USER, 0, 0), 0);
    EXPECT_FALSE(InvalidateRect(bad, nullptr, TRUE));
    EXPECT_EQ(GetMenu(bad), 0u);
    // The buffer starts with text so that the empty string below proves the call wrote a
    // terminator even though it failed.
    char text[8] = "x";
    EXPECT_EQ(GetWindowText(bad, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    // The rectangle starts nonzero for the same reason: right goes from 3 to 0.
    RECT r{1, 2, 3, 4};
    GetClientRect(bad, &r);
    EXPECT_EQ(r.right, 0);
    PAINTSTRUCT ps;
    EXPECT_EQ(BeginPaint(bad, &ps), 0u);
  }
  EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
  // A window proc cannot be reached through the stale handle either.
  test::PumpMessages();
  EXPECT_TRUE(Seen(WM_USER).empty());
}

TEST_F(WindowTest, TextIsKeptAndCutToTheBuffer) {
  HWND hwnd = MakeWindow();
  SetWindowText(hwnd, "Caf\xC3\xA9 menu");
  char text[64];
  // Lengths count bytes, not characters: 3 for "Caf", 2 for the accented letter in UTF-8 and 5 for
  // " menu" make 10.
  EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 10);
  EXPECT_STREQ(text, "Caf\xC3\xA9 menu");
  char small[4];
  // A buffer of 4 bytes holds 3 and the terminator, and the returned length leaves the terminator
  // out.
  EXPECT_EQ(GetWindowText(hwnd, small, sizeof small), 3);
  EXPECT_STREQ(small, "Caf");
  EXPECT_EQ(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0), 10);
}

TEST_F(WindowTest, MovingPostsTheNewClientSizeAndInvalidatesWhatIsNew) {
  HWND hwnd = MakeWindow();
  test::PumpMessages();
  seen.clear();
  MoveWindow(hwnd, 20, 20, 500, 420, FALSE);
  RECT client;
  // The new size can be read at once, before any message has been pumped. The client area is as
  // large as the size given to MoveWindow, with nothing taken off for a frame.
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 500);
  EXPECT_EQ(client.bottom, 420);
  test::PumpMessages();
  std::vector<MSG> sizes = Seen(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  // WM_SIZE packs the width into the low word of lParam and the height into the high word. The
  // last one is checked, since more than one may have come.
  EXPECT_EQ(LOWORD(static_cast<WPARAM>(sizes.back().lParam)), 500);
  EXPECT_EQ(HIWORD(static_cast<WPARAM>(sizes.back().lParam)), 420);
  // The move asked for no repaint, yet the area that was added still has to be painted.
  EXPECT_FALSE(Seen(WM_PAINT).empty());
}

TEST_F(WindowTest, AChildWithoutAParentIsRefused) {
  // The parent is 0 while the style asks for a child; the 1 after it is the child's id. The second
  // call fails because its class was never registered.
  EXPECT_EQ(CreateWindow("UserTestWindow", "", WS_CHILD, 0, 0, 10, 10, 0, 1, Instance(), nullptr),
            0u);
  EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, Instance(), nullptr),
            0u);
}

TEST_F(WindowTest, AClassIsRegisteredOncePerInstance) {
  WNDCLASS wc{};
  // The class is found whatever the case of the name, but the name handed back keeps the spelling
  // it was registered with.
  ASSERT_TRUE(GetClassInfo(Instance(), "usertestwindow", &wc));
  EXPECT_EQ(wc.lpfnWndProc, &RECORDPROC);
  EXPECT_STREQ(wc.lpszClassName, "UserTestWindow");
  // The structure just filled describes the existing class, so registering it again for the same
  // instance must fail with 0.
  EXPECT_EQ(RegisterClass(&wc), 0);
  EXPECT_FALSE(GetClassInfo(Instance(), "Other", &wc));
}

} // namespace
} // namespace usertest

namespace usertest {
namespace {

TEST_F(WindowTest, FocusMovesBetweenWindowsAndIsTold) {
  HWND top = MakeWindow();
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, top, 1);
  test::PumpMessages();
  // The child gets the focus first, so that the move under test has a window to take it from.
  SetFocus(child);
  test::PumpMessages();
  EXPECT_EQ(GetFocus(), child);
  seen.clear();
  // SetFocus returns the window that had the focus before. A handle that names no window gives 0,
  // as the last line checks.
  EXPECT_EQ(SetFocus(top), child);
  test::PumpMessages();
  EXPECT_EQ(GetFocus(), top);
  ASSERT_EQ(Seen(WM_KILLFOCUS).size(), 1u);
  EXPECT_EQ(Seen(WM_KILLFOCUS)[0].hwnd, child);
  ASSERT_EQ(Seen(WM_SETFOCUS).size(), 1u);
  EXPECT_EQ(Seen(WM_SETFOCUS)[0].hwnd, top);
  EXPECT_EQ(SetFocus(0xFFF0), 0u);
}

TEST_F(WindowTest, AProfileChangeIsPostedToEveryTopLevelWindow) {
  HWND first = MakeWindow();
  HWND second = MakeWindow();
  HWND child = MakeWindow(WS_CHILD, first, 3);
  test::PumpMessages();
  seen.clear();
  internal::BroadcastWinIniChange("windows");
  test::PumpMessages();
  std::vector<HWND> told;
  for (const MSG &m : Seen(WM_WININICHANGE)) {
    told.push_back(m.hwnd);
    // The text is read after the pump, so lParam has to point to storage that outlives the
    // delivery of the message.
    EXPECT_STREQ(reinterpret_cast<const char *>(m.lParam), "windows");
  }
  EXPECT_EQ(told, (std::vector<HWND>{first, second}));
  // The child is still alive, so it is missing from the list because it was not told, not because
  // it was gone.
  EXPECT_TRUE(IsWindow(child));
}

} // namespace
} // namespace usertest
