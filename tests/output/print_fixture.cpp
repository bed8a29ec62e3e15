/*
 * Opens the program's main window on the test printer for each test and turns the driver's log of
 * calls into lists a test can compare. SetUp puts the configuration in place before it creates the
 * window, because the creation fills appstate from it, and then drops the calls the creation made.
 * The helpers share the global appstate and the driver's log. That log grows until testdrv::Reset,
 * so a test that prints twice resets in between.
 */
#include "tests/output/print_fixture.h"

#include <algorithm>
#include <cstdio>

#include "output/print_job.h"
#include "platform/entry/entry.h"
#include "platform/testing/seams.h"
#include "text/textstore.h"

namespace {

constexpr char kClassName[] = "KorvanelPrintTest";

HINSTANCE ProgramInstance() {
  // Made on the first call and kept for the whole run, so the window class and every test's window
  // belong to the same instance.
  static HINSTANCE instance = CreateInstance(&ProgramResources);
  return instance;
}

void RegisterMainClass() {
  WNDCLASS existing;
  // The class outlives the test that registered it, and registering the name again would fail.
  if (GetClassInfo(ProgramInstance(), kClassName, &existing))
    return;
  WNDCLASS cls = {};
  cls.style = CS_DBLCLKS;
  cls.lpfnWndProc = WNDPROC;
  cls.hInstance = ProgramInstance();
  cls.hCursor = LoadCursor(0, IDC_ARROW);
  // A system colour used as a brush is given as its index plus one, so that index 0 is not taken
  // for no brush.
  cls.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  cls.lpszClassName = kClassName;
  RegisterClass(&cls);
}

} // namespace

using testdrv::CallKind;

void PrintFixture::SetUp() {
  ASSERT_TRUE(testdrv::Loaded()) << "TEST.DRV is not in the system directory";
  testdrv::Reset();
  folder_.Write("system.ini", "[windows]\ndevice=Test Printer,TEST,TEST:\n");
  win::test::SetConfigFolder(folder_.path());
  ClearRecords();
  // Cleared before the window exists: done later, it would wipe out what the creation sets up and
  // the assertions below check.
  appstate = APPSTATE{};
  RegisterMainClass();
  hwnd_ = CreateWindow(kClassName, "Korvanel", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 640,
                       480, 0, 0, ProgramInstance(), nullptr);
  ASSERT_NE(hwnd_, 0u);
  ShowWindow(hwnd_, SW_SHOW);
  win::test::PumpMessages();
  testdrv::Reset();
  ASSERT_NE(appstate.FONTTABLE, nullptr);
  ASSERT_STREQ(appstate.szDevice, "Test Printer");
  ASSERT_EQ(appstate.lpfnAbortFunc, &ABORTFUNC);
  // At this height a test line fits the test printer's column whole, and
  // about thirty lines fill a page.
  appstate.FONTTABLE[appstate.nCurFont].lfHeight = kTestFontPoints;
  // The test printer names no fixed-pitch face of its own, so the default
  // record has none: the status box is to show one.
  lstrcpy(appstate.FONTTABLE[appstate.nCurFont].lfFaceName, "Arial");
}

void PrintFixture::TearDown() {
  // A test of Exit or Close may have destroyed the window already.
  if (IsWindow(hwnd_))
    DestroyWindow(hwnd_);
  // Called for its effect: a quit left in the queue would end the next test's message loop.
  QuitWasPosted();
  win::test::ClearMessageBoxAnswers();
  win::test::ClearDialogScripts();
  ClearRecords();
}

HGLOBAL PrintFixture::LoadText(const std::string &bytes, const std::string &name) {
  std::string path = folder_.Write(name, bytes);
  HGLOBAL text = LoadTextFile(path.c_str());
  if (appstate.hText != 0)
    GlobalFree(appstate.hText);
  // appstate owns the block from here on. The caller gets the same handle for comparing and must
  // not free it, since the next LoadText does.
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

// A pending quit comes before anything queued: GetMessage gives it first.
bool PrintFixture::QuitWasPosted() {
  constexpr UINT kSentinel = WM_USER + 77;
  // The sentinel ensures that GetMessage has something to return, so the loop ends even when no
  // quit is pending.
  PostMessage(0, kSentinel, 0, 0);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    if (msg.hwnd == 0 && msg.message == kSentinel)
      return false;
    DispatchMessage(&msg);
  }
  return true;
}

// A repaint during the job opens and closes a printer context of its own,
// with no document on it: that pair is left out.
std::vector<CallKind> PrintFixture::JobCalls() {
  std::vector<CallKind> kinds;
  for (CallKind k : testdrv::Kinds()) {
    if (k == CallKind::TextOut || k == CallKind::TabbedTextOut || k == CallKind::PatBlt)
      continue;
    // Open, StartDoc, Open, Close, EndPage, Close becomes Open, StartDoc, EndPage, Close. The
    // job's own Close stays because the entry before it is not an Open. Drawing calls are skipped
    // first, so they cannot separate a repaint's pair.
    if (k == CallKind::Close && !kinds.empty() && kinds.back() == CallKind::Open)
      kinds.pop_back();
    else
      kinds.push_back(k);
  }
  return kinds;
}

std::vector<CallKind> PrintFixture::Job(int pages, bool ended) {
  std::vector<CallKind> kinds = {CallKind::Open, CallKind::StartDoc};
  // Job(2) is Open, StartDoc, EndPage, EndPage, EndDoc, Close; with 0 pages no EndPage is added.
  kinds.insert(kinds.end(), pages, CallKind::EndPage);
  if (ended)
    kinds.push_back(CallKind::EndDoc);
  kinds.push_back(CallKind::Close);
  return kinds;
}

int PrintFixture::Count(CallKind kind) {
  auto kinds = testdrv::Kinds();
  return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
}

std::vector<std::string> PrintFixture::DrawnTexts() {
  std::vector<std::string> texts;
  for (const auto &call : testdrv::Calls()) {
    if (call.kind == CallKind::TabbedTextOut)
      texts.push_back(call.text);
  }
  return texts;
}

int PrintFixture::PagesPerCopy() {
  int copies = appstate.nCopies;
  appstate.nCopies = 1;
  CmdPrint(hwnd_);
  appstate.nCopies = copies;
  // Counts over the whole log, so page ends from an earlier job must have been reset before this
  // call.
  int pages = Count(CallKind::EndPage);
  testdrv::Reset();
  ClearRecords();
  return pages;
}
