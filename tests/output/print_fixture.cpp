#include "tests/output/print_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/entry/entry.h"
#include "platform/testing/seams.h"
#include "text/textstore.h"

namespace {

constexpr char kClassName[] = "KorvanelPrintTest";

HINSTANCE ProgramInstance() {
  static HINSTANCE instance = CreateInstance(&ProgramResources);
  return instance;
}

void RegisterMainClass() {
  WNDCLASS existing;
  if (GetClassInfo(ProgramInstance(), kClassName, &existing))
    return;
  WNDCLASS cls = {};
  cls.style = CS_DBLCLKS;
  cls.lpfnWndProc = WNDPROC;
  cls.hInstance = ProgramInstance();
  cls.hCursor = LoadCursor(0, IDC_ARROW);
  cls.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  cls.lpszClassName = kClassName;
  RegisterClass(&cls);
}

void WriteFile(const std::string &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

} // namespace

void PrintFixture::SetUp() {
  char pattern[] = "/tmp/korvanel-print-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
  WriteFile(folder_ + "/system.ini", "[windows]\ndevice=Test Printer,TEST,TEST:\n");
  win::test::SetConfigFolder(folder_);
  ClearRecords();
  appstate = APPSTATE{};
  RegisterMainClass();
  hwnd_ = CreateWindow(kClassName, "Korvanel", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 640,
                       480, 0, 0, ProgramInstance(), nullptr);
  ASSERT_NE(hwnd_, 0u);
  ASSERT_NE(appstate.FONTTABLE, nullptr);
  ASSERT_STREQ(appstate.szDevice, "Test Printer");
  ASSERT_EQ(appstate.lpfnAbortFunc, &ABORTFUNC);
}

void PrintFixture::TearDown() {
  if (IsWindow(hwnd_))
    DestroyWindow(hwnd_);
  QuitWasPosted();
  win::test::ClearMessageBoxAnswers();
  win::test::ClearDialogScripts();
  ClearRecords();
  std::filesystem::remove_all(folder_);
}

HGLOBAL PrintFixture::LoadText(const std::string &bytes, const std::string &name) {
  std::string path = folder_ + "/" + name;
  WriteFile(path, bytes);
  HGLOBAL text = LoadTextFile(path.c_str());
  if (appstate.hText != 0)
    GlobalFree(appstate.hText);
  appstate.hText = text;
  lstrcpy(appstate.szFileName, name.c_str());
  return text;
}

std::string PrintFixture::Lines(int n, const std::string &prefix) {
  std::string text;
  char line[64];
  for (int i = 1; i <= n; ++i) {
    std::snprintf(line, sizeof line, "%s %04d of the text\n", prefix.c_str(), i);
    text += line;
  }
  return text;
}

void PrintFixture::ClearRecords() {
  win::test::TakeBeeps();
  win::test::TakeMessageBoxes();
}

bool PrintFixture::QuitWasPosted() {
  MSG msg;
  bool quit = false;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT)
      quit = true;
    else
      DispatchMessage(&msg);
  }
  if (quit)
    GetMessage(&msg, 0, 0, 0);
  return quit;
}
