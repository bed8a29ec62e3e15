// The program's main window over the layer's seams.
#include "tests/app/shell_fixture.h"

#include <filesystem>

#include "platform/entry/entry.h"
#include "platform/user/window_internal.h"

namespace {

// The function-local static runs InitApplication once per process, at the first main window; later
// tests in the same process get the same handle.
HINSTANCE ProgramInstance() {
  static HINSTANCE inst = [] {
    HINSTANCE h = CreateInstance(&ProgramResources);
    InitApplication(h);
    return h;
  }();
  return inst;
}

} // namespace

void ShellTest::SetUp() {
  // The folder is named after the test and emptied first, so no profile from an earlier run is
  // read. A parameterized name holds a slash, as in
  // "ShowsTheWholeSizeOfTheTextAfterABeep/no_text", which makes two levels.
  std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) /
      ("korvanel-shell-" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  win::test::SetConfigFolder(folder.string());
  win::test::UseSubstituteClipboard(true);
  win::test::ClearClipboard();
  win::test::TakeBeeps();
  win::test::TakeMessageBoxes();
  appstate = APPSTATE{};
}

void ShellTest::TearDown() {
  if (IsWindow(hwnd))
    DestroyWindow(hwnd);
  // Pumping comes before the quit is taken, so a quit asked for while the window goes does not
  // stay pending for the next test.
  win::test::PumpMessages();
  QuitWasAsked();
  win::test::ClearMessageBoxAnswers();
  win::test::UseSubstituteClipboard(false);
}

HWND ShellTest::StartMainWindow() {
  HINSTANCE inst = ProgramInstance();
  hAccel = LoadAccelerators(inst, szAppName);
  hwnd = InitInstance(inst, SW_SHOWNORMAL);
  win::test::PumpMessages();
  return hwnd;
}

void ShellTest::RunLoop() {
  MSG msg;
  // QuitPending is asked first because PeekMessage with PM_REMOVE would take the quit itself, and
  // QuitWasAsked would then find none.
  while (!win::internal::QuitPending() && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (!TranslateAccelerator(hwnd, hAccel, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

bool ShellTest::QuitWasAsked(int *code) {
  if (!win::internal::QuitPending())
    return false;
  MSG msg;
  GetMessage(&msg, 0, 0, 0);
  if (code != nullptr)
    *code = static_cast<int>(msg.wParam);
  return true;
}

std::vector<std::pair<std::string, std::string>> ShellTest::Boxes() {
  std::vector<std::pair<std::string, std::string>> boxes;
  for (const win::test::MessageBoxRecord &box : win::test::TakeMessageBoxes())
    boxes.emplace_back(box.caption, box.text);
  return boxes;
}
