// The recording window class and instance of the USER tests.
#include "tests/platform/user_fixture.h"

namespace usertest {

// Every message the recording windows got since the last clear, oldest first, whichever window it
// was for.
std::vector<MSG> seen;
// A test's own handler: returning true makes the value it stored the window's result, and false
// lets DefWindowProc go on.
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT *)> answer;

namespace {

constexpr char kClass[] = "UserTestWindow";

const MENUITEMTEMPLATE kInner[] = {{0, IDM_DEEP, "&Deep", nullptr, 0}};
const MENUITEMTEMPLATE kFile[] = {
    {0, IDM_ONE, "&One Shift + 1", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_GRAYED, IDM_TWO, "&Two", nullptr, 0},
    {MF_POPUP, 0, "&More", kInner, 1},
};
// The last number is the item count of the array before it, so it must follow any change to kFile.
const MENUITEMTEMPLATE kBar[] = {{MF_POPUP, 0, "&File", kFile, 4}};
const MENUTEMPLATE kMenu = {kBar, 1};

const ACCEL kKeys[] = {
    {FVIRTKEY | FSHIFT, 'P', IDM_ONE},
    {FVIRTKEY | FCONTROL, 'T', IDM_TWO},
    {FVIRTKEY, VK_F1 + 4, IDM_DEEP},
};
const ACCELTABLE kAccel = {kKeys, 3};

std::vector<RESOURCE> Entries() {
  return {{RT_MENU, "TestMenu", &kMenu, sizeof kMenu},
          {RT_ACCELERATOR, "TestKeys", &kAccel, sizeof kAccel}};
}

std::vector<HWND> made;

} // namespace

HINSTANCE Instance() {
  // The script points into this vector, so both are static and outlive every use of the instance.
  // The class is registered once, with the handle.
  static const std::vector<RESOURCE> entries = Entries();
  static const RESOURCESCRIPT script = {entries.data(), entries.size()};
  static HINSTANCE inst = [] {
    HINSTANCE h = CreateInstance(&script);
    WNDCLASS wc{CS_DBLCLKS, RECORDPROC, 0, 0, h, 0, 0, COLOR_WINDOW + 1, nullptr, kClass};
    RegisterClass(&wc);
    return h;
  }();
  return inst;
}

LRESULT RECORDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Recorded before answer runs, so a message that a test answers itself is still seen.
  seen.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
  LRESULT result = 0;
  if (answer && answer(hwnd, message, wParam, lParam, &result))
    return result;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void UserTest::SetUp() {
  ASSERT_NE(Instance(), 0u);
  seen.clear();
  answer = nullptr;
  win::test::TakeBeeps();
  win::test::TakeMessageBoxes();
}

void UserTest::TearDown() {
  // Dropped before the windows go: the test body has returned, so a handler that captured its
  // locals by reference must not run on the messages of destruction.
  answer = nullptr;
  for (HWND hwnd : made)
    if (IsWindow(hwnd))
      DestroyWindow(hwnd);
  made.clear();
  win::test::PumpMessages();
  TakeQuit();
  win::test::ClearMessageBoxAnswers();
  // Cleared last, since destroying and pumping record messages too.
  seen.clear();
}

HWND UserTest::MakeWindow(DWORD style, HWND parent, HMENU menu) {
  HWND hwnd =
      CreateWindow(kClass, "Test", style, 10, 10, 400, 300, parent, menu, Instance(), nullptr);
  if (hwnd != 0) {
    made.push_back(hwnd);
    ShowWindow(hwnd, SW_SHOW);
  }
  return hwnd;
}

std::vector<MSG> UserTest::Seen(UINT message) {
  std::vector<MSG> found;
  for (const MSG &m : seen)
    if (m.message == message)
      found.push_back(m);
  return found;
}

void UserTest::TakeQuit() {
  // GetMessage waits when the queue is empty, so it is called only when a quit is there to be
  // taken. Left in place, the quit would reach the next test.
  if (!win::internal::QuitPending())
    return;
  MSG msg;
  GetMessage(&msg, 0, 0, 0);
}

} // namespace usertest
