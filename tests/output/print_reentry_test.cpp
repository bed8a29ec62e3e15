// Commands chosen while a job runs, from inside its abort loop: the copy in
// progress keeps the text and font it started with, the next copy takes what
// the command left, and nothing freed is used (the suite also runs under
// ASan). Each command is posted before the job and dispatched by ABORTFUNC
// at the first page end.
#include <algorithm>

#include "output/print_job.h"
#include "platform/testing/seams.h"
#include "tests/output/print_fixture.h"
#include "text/clipboard_commands.h"

namespace {

using testdrv::CallKind;
using PrintReentryTest = PrintFixture;

bool StartsWith(const std::string &s, const std::string &prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// How many of the texts drawn start with prefix.
int CountStarting(const std::vector<std::string> &drawn, const std::string &prefix) {
  return static_cast<int>(std::count_if(drawn.begin(), drawn.end(),
                                        [&](const auto &t) { return StartsWith(t, prefix); }));
}

TEST_F(PrintReentryTest, OpenDuringACopyChangesTheTextOfTheNextCopy) {
  LoadText(Lines(40));
  folder_.Write("NEW.TXT", Lines(5, "New"));
  lstrcpy(appstate.szFileName, (folder_.path() + "/").c_str());
  appstate.nCopies = 2;
  win::test::OnNextDialog([](HWND dlg) {
    int count = static_cast<int>(SendDlgItemMessage(dlg, 101, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char entry[256] = "";
      SendDlgItemMessage(dlg, 101, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry));
      if (lstrcmpi(entry, "NEW.TXT") == 0)
        SendDlgItemMessage(dlg, 101, LB_SETCURSEL, i, 0);
    }
    win::test::PressButton(dlg, IDOK);
  });
  PostMessage(hwnd_, WM_COMMAND, IDM_OPEN, 0);
  CmdPrint(hwnd_);

  auto drawn = DrawnTexts();
  EXPECT_EQ(CountStarting(drawn, "Line "), 40) << "the first copy keeps its text";
  EXPECT_EQ(CountStarting(drawn, "New "), 5) << "the second copy prints the opened file";
  EXPECT_TRUE(StartsWith(drawn.back(), "New 0005"));
  EXPECT_EQ(Count(CallKind::EndDoc), 1);
}

// Paste replaces the text; a capture during the copy grows it (joining the
// chain before the job took the first text). The copy in progress keeps
// the block it locked either way.
TEST_F(PrintReentryTest, PasteAndCaptureDuringACopyReachTheNextCopy) {
  win::test::UseSubstituteClipboard(true);
  struct {
    const char *name;
    bool capture;
    int oldLinesInSecondCopy;
  } cases[] = {{"paste", false, 0}, {"capture", true, 40}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.capture) {
      GlobalFree(appstate.hText);
      appstate.hText = 0;
      win::test::SetClipboardBytes(Lines(40));
      CmdCapture(hwnd_);
      win::test::PumpMessages();
    } else {
      LoadText(Lines(40));
    }
    testdrv::Reset();
    appstate.nCopies = 2;
    win::test::SetClipboardBytes(Lines(3, "Clip"));
    if (c.capture)
      win::test::NotifyClipboardChange();
    else
      PostMessage(hwnd_, WM_COMMAND, IDM_PASTE, 0);
    CmdPrint(hwnd_);

    auto drawn = DrawnTexts();
    EXPECT_EQ(CountStarting(drawn, "Line "), 40 + c.oldLinesInSecondCopy);
    EXPECT_EQ(CountStarting(drawn, "Clip "), 3);
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(StartsWith(drawn.back(), "Clip 0003"));
    EXPECT_EQ(Count(CallKind::EndDoc), 1);
    CmdRelease(hwnd_);
  }
  win::test::UseSubstituteClipboard(false);
}

// The Fonts command refills the table while the copy draws with the font it
// realised; the next copy uses the new height.
TEST_F(PrintReentryTest, FontsDuringACopyChangesTheFontOfTheNextCopy) {
  testdrv::Config config;
  testdrv::Font font = {};
  lstrcpy(font.lf.lfFaceName, "Arial");
  font.lf.lfHeight = 200;
  font.lf.lfWeight = FW_NORMAL;
  font.type = DEVICE_FONTTYPE;
  config.fonts = {font};
  testdrv::Configure(config);
  LoadText(Lines(40));
  appstate.nCopies = 2;
  win::test::OnNextDialog([](HWND typeface) {
    win::test::OnNextDialog([](HWND style) {
      win::test::OnNextDialog([](HWND scale) {
        SetDlgItemText(scale, 402, "12");
        win::test::PressButton(scale, IDOK);
      });
      win::test::PressButton(style, IDOK);
    });
    win::test::PressButton(typeface, IDOK);
  });
  PostMessage(hwnd_, WM_COMMAND, IDM_FONTS, 0);
  CmdPrint(hwnd_);

  std::vector<int> heights;
  for (const auto &call : testdrv::Calls()) {
    if (call.kind == CallKind::TabbedTextOut)
      heights.push_back(call.fontHeight);
  }
  ASSERT_FALSE(heights.empty());
  EXPECT_EQ(heights.front(), kTestFontPoints * 300 / 72);
  EXPECT_EQ(heights.back(), 12 * 300 / 72);
  EXPECT_EQ(appstate.FONTTABLE[appstate.nCurFont].lfHeight, 12);
  EXPECT_EQ(Count(CallKind::EndDoc), 1);
}

// Copies are counted before each copy: Layout's new count stops the job.
TEST_F(PrintReentryTest, LayoutDuringACopyChangesTheCopiesThatFollow) {
  LoadText(Lines(40));
  const int pages = PagesPerCopy();
  appstate.nCopies = 3;
  win::test::OnNextDialog([](HWND page) {
    SetDlgItemText(page, 308, "1");
    win::test::PressButton(page, IDOK);
  });
  PostMessage(hwnd_, WM_COMMAND, IDM_LAYOUT, 0);
  CmdPrint(hwnd_);
  EXPECT_EQ(appstate.nCopies, 1);
  EXPECT_EQ(JobCalls(), Job(pages));
}

// A second job inside the first one's abort loop would hold the first until
// it ended: Print only beeps, and the running job goes on to its end.
TEST_F(PrintReentryTest, PrintDuringAJobOnlyBeeps) {
  LoadText(Lines(40));
  const int pages = PagesPerCopy();
  appstate.nCopies = 2;
  PostMessage(hwnd_, WM_COMMAND, IDM_PRINT, 0);
  CmdPrint(hwnd_);
  EXPECT_EQ(JobCalls(), Job(2 * pages));
  EXPECT_EQ(win::test::TakeBeeps(), (std::vector<UINT>{0, 0, 0}));
  EXPECT_TRUE(win::test::TakeMessageBoxes().empty());
}

TEST_F(PrintReentryTest, PrintSetupDuringAJobLeavesTheJobAlone) {
  LoadText(Lines(40));
  const int pages = PagesPerCopy();
  PostMessage(hwnd_, WM_COMMAND, IDM_SETUP, 0);
  CmdPrint(hwnd_);
  EXPECT_EQ(Count(CallKind::DeviceMode), 1);
  EXPECT_EQ(Count(CallKind::EndPage), pages);
  EXPECT_EQ(Count(CallKind::EndDoc), 1);
  EXPECT_EQ(appstate.hDriver, 0u);
}

} // namespace
