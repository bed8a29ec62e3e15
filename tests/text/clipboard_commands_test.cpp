// Paste, Capture and Release and the chain messages, over the substitute
// clipboard, on a window routed as the main window routes them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/testing/seams.h"
#include "tests/support/temp_folder.h"
#include "text/clipboard_commands.h"
#include "text/textstore.h"

namespace {

int paints = 0;
std::vector<UINT> neighbourGot;

// Hands the two chain messages to the functions under test and counts paints, so the tests can see
// a redraw without the rest of the main window.
LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_DRAWCLIPBOARD:
    return OnDrawClipboard(hwnd);
  case WM_CHANGECBCHAIN:
    return OnChangeCbChain(hwnd, wParam, lParam);
  case WM_PAINT: {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint mark the window as drawn; without them WM_PAINT would keep coming
    // and the count would mean nothing.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    ++paints;
    return 0;
  }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Another viewer of this process, joined before the main window.
LRESULT NeighbourProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Records the chain messages and ends them here, so neighbourGot shows what the main window
  // passed on.
  if (message == WM_DRAWCLIPBOARD || message == WM_CHANGECBCHAIN) {
    neighbourGot.push_back(message);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

std::string Text() {
  if (!appstate.hText)
    return "<none>";
  const DWORD size = GlobalSize(appstate.hText);
  const char *bytes = static_cast<const char *>(GlobalLock(appstate.hText));
  std::string copy(bytes, size);
  GlobalUnlock(appstate.hText);
  return copy;
}

// A text store as the converted text would be: content and terminator.
std::string Store(const std::string &content) {
  return content + std::string(1, '\0');
}

// Puts two windows on a substitute clipboard: hwnd, which runs the commands, and neighbour, which
// joins the chain only in the tests that ask for it. Text and state are read back from the shared
// appstate.
class ClipboardCommands : public ::testing::Test {
protected:
  void SetUp() override {
    appstate = {};
    paints = 0;
    neighbourGot.clear();
    test::UseSubstituteClipboard(true);
    HINSTANCE inst = CreateInstance(nullptr);
    hwnd = MakeWindow(inst, "ClipMain", MainProc);
    neighbour = MakeWindow(inst, "ClipNeighbour", NeighbourProc);
    ASSERT_NE(hwnd, 0u);
    ASSERT_NE(neighbour, 0u);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    // MainProc does not keep the client rectangle up to date, so it is filled in here.
    GetClientRect(hwnd, &appstate.rcClient);
    // Showing the window brings its first paint; it is handled now and the count reset, so that
    // later paints come from the test's own commands.
    test::PumpMessages();
    paints = 0;
    test::TakeBeeps();
  }
  void TearDown() override {
    // Leaves the chain while the window still exists, and frees the store, which MainProc does not
    // do when the window goes.
    if (appstate.bCapture)
      CmdRelease(hwnd);
    if (appstate.hText)
      GlobalFree(appstate.hText);
    DestroyWindow(hwnd);
    DestroyWindow(neighbour);
    test::UseSubstituteClipboard(false);
    appstate = {};
  }

  static HWND MakeWindow(HINSTANCE inst, const char *name, WNDPROC_T proc) {
    WNDCLASS cls{};
    cls.lpfnWndProc = proc;
    cls.hInstance = inst;
    cls.lpszClassName = name;
    RegisterClass(&cls);
    return CreateWindow(name, name, WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, inst, nullptr);
  }

  // Another program copies text: the change arrives through the queue.
  void Copy(const std::string &bytes, std::size_t slack = 0) {
    // slack adds bytes to the block after the given ones, as when a block is larger than its text.
    // The notice is only queued, so the text is not appended until the messages are pumped.
    test::SetClipboardBytes(bytes, slack);
    test::NotifyClipboardChange();
    test::PumpMessages();
  }

  void LoadFile(const std::string &content) {
    // The folder and its file are gone when this returns; the text lives on in the block owned by
    // appstate.hText.
    TempFolder folder;
    appstate.hText = LoadTextFile(folder.Write("loaded.txt", content).c_str());
    // A failed ASSERT returns from this helper alone, and the calling test goes on.
    ASSERT_NE(appstate.hText, 0u);
  }

  HWND hwnd = 0;
  HWND neighbour = 0;
};

// Paste takes the whole block, 5 + 27 = 32 bytes, and converts it in place: CR becomes a space, LF
// a NUL, and the block's own NUL and the 27 slack bytes become 28 spaces. A terminator is added,
// which makes 33 bytes.
TEST_F(ClipboardCommands, PasteReplacesTheTextWithAFullCopyOfTheBlock) {
  LoadFile("old text\n");
  std::snprintf(appstate.szFileName, sizeof appstate.szFileName, "%s", "notes.txt");
  const HGLOBAL old = appstate.hText;
  test::SetClipboardBytes(std::string("Hi\r\n\0", 5), 27);
  CmdPaste(hwnd);
  EXPECT_EQ(Text(), Store(std::string("Hi \0", 4) + std::string(28, ' ')));
  // A released handle has size 0, which shows that the old block was freed.
  EXPECT_EQ(GlobalSize(old), 0u) << "the old store is released";
  EXPECT_STREQ(appstate.szFileName, "notes.txt");
  test::PumpMessages();
  EXPECT_GT(paints, 0) << "the preview is redrawn";
  // Opening works only when nobody holds the clipboard, so this fails if CmdPaste left it open.
  EXPECT_TRUE(OpenClipboard(hwnd)) << "Paste closed the clipboard";
  CloseClipboard();
}

TEST_F(ClipboardCommands, PasteWithoutTextToHaveChangesNothing) {
  struct Case {
    const char *name;
    void (*arrange)();
  };
  const Case cases[] = {
      {"an image", [] { test::SetClipboardNonText(); }},
      {"an empty clipboard", [] { test::ClearClipboard(); }},
      {"held open elsewhere",
       [] {
         test::SetClipboardBytes("abc");
         test::HoldClipboardOpen(true);
       }},
      {"no block for the text",
       [] {
         // The failure is armed before the text is placed, the other way round from the test after
         // this one.
         test::FailAllocations(1);
         test::SetClipboardBytes("abc");
       }},
  };
  LoadFile("kept");
  for (const Case &cs : cases) {
    SCOPED_TRACE(cs.name);
    cs.arrange();
    CmdPaste(hwnd);
    EXPECT_EQ(Text(), Store("kept"));
    test::PumpMessages();
    EXPECT_EQ(paints, 0);
    // Lifts the hold from the third case, so that the check below tells whether CmdPaste itself
    // left the clipboard open and the next case starts free.
    test::HoldClipboardOpen(false);
    EXPECT_TRUE(OpenClipboard(hwnd)) << "left closed";
    CloseClipboard();
  }
}

TEST_F(ClipboardCommands, APasteThatCannotBeCopiedKeepsTheText) {
  LoadFile("kept");
  test::SetClipboardBytes(std::string("new\0", 4));
  // Armed after the bytes are in place, so the allocation that fails belongs to CmdPaste. The old
  // store may be given up only once the new one exists.
  test::FailAllocations(1);
  CmdPaste(hwnd);
  EXPECT_EQ(Text(), Store("kept"));
  test::PumpMessages();
  EXPECT_EQ(paints, 0);
}

// A print pass holds the old store locked while the abort loop lets a Paste
// run: its view stays whole until it unlocks.
TEST_F(ClipboardCommands, PasteLeavesALockedOldStoreToItsReader) {
  LoadFile("printing this");
  const HGLOBAL old = appstate.hText;
  // The lock is held across the paste, and the pointer is read again afterwards, so the old block
  // must neither move nor be freed until the unlock.
  const char *printing = static_cast<const char *>(GlobalLock(old));
  test::SetClipboardBytes(std::string("pasted\0", 7));
  CmdPaste(hwnd);
  EXPECT_EQ(std::string(printing, 13), "printing this");
  GlobalUnlock(old);
  EXPECT_EQ(Text(), Store(std::string("pasted ", 7)));
}

// An append stops at the clipboard text's first NUL, unlike a paste: "clip\r\n" adds "clip", a
// space and a NUL, and the 9 slack bytes stay out. The 10 bytes of file text and these 6 make 16,
// before the terminator.
TEST_F(ClipboardCommands, CaptureAppendsTheClipboardTextToAFileAtOnce) {
  LoadFile("file line\n");
  std::snprintf(appstate.szFileName, sizeof appstate.szFileName, "%s", "file.txt");
  test::SetClipboardBytes(std::string("clip\r\n\0", 7), 9);
  CmdCapture(hwnd);
  // Before anything is pumped: the join's draw came inside the call.
  EXPECT_EQ(Text(), Store(std::string("file line\0clip \0", 16)));
  EXPECT_TRUE(appstate.bCapture);
  EXPECT_EQ(GetClipboardViewer(), hwnd);
  EXPECT_STREQ(appstate.szFileName, "file.txt");
}

// With no store yet the first capture works like a paste and takes all 32 bytes. The next copy is
// appended up to its NUL, so "abc" adds 3 bytes and its slack none.
TEST_F(ClipboardCommands, CaptureWithoutTextCopiesTheWholeBlockThenAppends) {
  test::SetClipboardBytes(std::string("Hi\r\n\0", 5), 27);
  CmdCapture(hwnd);
  EXPECT_EQ(Text(), Store(std::string("Hi \0", 4) + std::string(28, ' ')));
  Copy(std::string("abc\0", 4), 5);
  EXPECT_EQ(Text(), Store(std::string("Hi \0", 4) + std::string(28, ' ') + "abc"));
}

// Joining with nothing to read leaves no store behind, and neither does a change that brings no
// text. The first text is taken as a whole block: 6 + 2 bytes give "first" and 3 spaces.
TEST_F(ClipboardCommands, CaptureOfAnEmptyClipboardWaitsForTheFirstText) {
  CmdCapture(hwnd);
  EXPECT_EQ(appstate.hText, 0u);
  test::SetClipboardNonText();
  test::NotifyClipboardChange();
  test::PumpMessages();
  EXPECT_EQ(appstate.hText, 0u);
  Copy(std::string("first\0", 6), 2);
  EXPECT_EQ(Text(), Store(std::string("first", 5) + std::string(3, ' ')));
}

// The space after the first line is the NUL of the first block, which is taken whole. Later copies
// stop before theirs, so the sizes are 5 + 4 + 6 + 4 = 19.
TEST_F(ClipboardCommands, EveryChangeIsAppendedOnceInOrder) {
  CmdCapture(hwnd);
  Copy(std::string("one\n\0", 5));
  for (const char *text : {"two\n", "three\n", "four"})
    Copy(std::string(text) + std::string(1, '\0'));
  EXPECT_EQ(Text(), Store(std::string("one\0 two\0three\0four", 19)));
  test::PumpMessages();
  EXPECT_GT(paints, 0);
}

// A program that falls behind: two copies are made before it reads the
// first. The first copy's owner has gone, so its change reads nothing; the
// second's reads the second text, once.
TEST_F(ClipboardCommands, AChangeWhoseCopyHasGoneIsNotReadAsTheNextCopy) {
  CmdCapture(hwnd);
  Copy(std::string("one\n\0", 5));
  // Neither change is pumped before the second copy replaces the first, so both notices are
  // waiting when the clipboard already holds "three".
  test::SetClipboardBytes(std::string("two\n\0", 5));
  test::NotifyClipboardChange();
  test::SetClipboardBytes(std::string("three\n\0", 7));
  test::NotifyClipboardChange();
  test::PumpMessages();
  EXPECT_EQ(Text(), Store(std::string("one\0 three\0", 11)));
  // Capture goes on with the next copy.
  Copy(std::string("four\0", 5));
  EXPECT_EQ(Text(), Store(std::string("one\0 three\0four", 15)));
}

// Wayland tells the focused window of the last copy again at each focus-in.
TEST_F(ClipboardCommands, ARepeatOfTheLastCopyIsNotAppendedButANewCopyOfTheSameTextIs) {
  CmdCapture(hwnd);
  Copy(std::string("same\n\0", 6));
  // Brings the notice again without a new copy, so the number of notices alone cannot decide what
  // is appended.
  test::RepeatClipboardChange();
  test::PumpMessages();
  EXPECT_EQ(Text(), Store(std::string("same\0 ", 6)));
  Copy(std::string("same\n\0", 6));
  EXPECT_EQ(Text(), Store(std::string("same\0 same\0", 11)));
}

// While capturing on X11 the desktop reads each copy as it is made, and its
// change brings that copy. It is appended though its program has quit since
// (the clipboard holds nothing by then) and though more copies came before
// it was delivered; none is appended twice.
TEST_F(ClipboardCommands, CopiesReadAsTheyWereMadeAreEachAppendedOnceInOrder) {
  CmdCapture(hwnd);
  // With the clipboard emptied, the appended text can come only from the copies the notices carry.
  test::ClearClipboard();
  test::NotifyClipboardCopyRead("one\n");
  test::PumpMessages();
  for (const char *text : {"two\n", "three\n", "four"})
    test::NotifyClipboardCopyRead(text);
  test::PumpMessages();
  EXPECT_EQ(Text(), Store(std::string("one\0 two\0three\0four", 19)));
  EXPECT_TRUE(test::TakeBeeps().empty());
}

// A copy that offered text which did not come (its program stopped sending,
// or the text was too large) is skipped with the default beep; capturing
// goes on with the next copy.
TEST_F(ClipboardCommands, ACopyWhoseTextDidNotComeIsSkippedWithABeep) {
  CmdCapture(hwnd);
  test::NotifyClipboardCopyRead("start\n");
  test::PumpMessages();
  const std::string before = Text();
  // Drops earlier beeps, so the one checked below belongs to the failed copy.
  test::TakeBeeps();
  test::NotifyClipboardCopyRead("", "the copy is larger than 256 MiB");
  test::PumpMessages();
  EXPECT_EQ(test::TakeBeeps(), std::vector<UINT>{0});
  EXPECT_EQ(Text(), before);
  test::NotifyClipboardCopyRead("next\n");
  test::PumpMessages();
  EXPECT_EQ(Text(), Store(std::string("start\0 next\0", 12)));
  EXPECT_TRUE(test::TakeBeeps().empty());
}

TEST_F(ClipboardCommands, CaptureAndReleaseChangeNothingWhenRepeated) {
  SetClipboardViewer(neighbour);
  // Joining sends the newcomer a draw message at once; it is dropped here so the later checks
  // start from nothing.
  neighbourGot.clear();
  test::SetClipboardBytes(std::string("x\0", 2));
  CmdRelease(hwnd);
  EXPECT_FALSE(appstate.bCapture);
  EXPECT_EQ(appstate.hText, 0u);
  EXPECT_EQ(GetClipboardViewer(), neighbour);
  EXPECT_TRUE(neighbourGot.empty()) << "no chain change for a window not in it";

  CmdCapture(hwnd);
  const std::string once = Text();
  CmdCapture(hwnd);
  EXPECT_EQ(Text(), once) << "no second append";
  EXPECT_EQ(GetClipboardViewer(), hwnd);
  EXPECT_EQ(appstate.hwndNextViewer, neighbour) << "not its own successor";
  // Covers the first capture too: the draw sent to hwnd on joining is not handed on to the
  // neighbour.
  EXPECT_TRUE(neighbourGot.empty()) << "no second join";
  CmdRelease(hwnd);
  // TearDown takes only hwnd out of the chain, so a test that adds the neighbour removes it as
  // well.
  ChangeClipboardChain(neighbour, 0);
}

TEST_F(ClipboardCommands, AfterReleaseChangesAreNotAdded) {
  CmdCapture(hwnd);
  Copy(std::string("kept\0", 5));
  CmdRelease(hwnd);
  EXPECT_FALSE(appstate.bCapture);
  EXPECT_EQ(GetClipboardViewer(), 0u);
  const std::string before = Text();
  Copy(std::string("ignored\0", 8));
  EXPECT_EQ(Text(), before);
}

// The first copy leaves "a " and a terminator. Each append starts where that terminator stood,
// which is why the last byte is cut before "b" is added: "a b", then "a bc".
TEST_F(ClipboardCommands, ReleaseThenCaptureKeepsTheTextAndAddsToIt) {
  CmdCapture(hwnd);
  Copy(std::string("a\0", 2));
  const std::string first = Text();
  CmdRelease(hwnd);
  test::SetClipboardBytes(std::string("b\0", 2));
  CmdCapture(hwnd);
  EXPECT_EQ(Text(), Store(first.substr(0, first.size() - 1) + "b"));
  Copy(std::string("c\0", 2));
  EXPECT_EQ(Text(), Store(first.substr(0, first.size() - 1) + "bc"));
}

// The paste drops what was captured and keeps the chain membership, so the next change is appended
// to "pasted " and gives 11 characters.
TEST_F(ClipboardCommands, PasteWhileCapturingReplacesAndCaptureGoesOn) {
  CmdCapture(hwnd);
  Copy(std::string("captured\0", 9));
  test::SetClipboardBytes(std::string("pasted\0", 7));
  CmdPaste(hwnd);
  EXPECT_EQ(Text(), Store(std::string("pasted ", 7)));
  Copy(std::string("more\0", 5));
  EXPECT_EQ(Text(), Store(std::string("pasted more", 11)));
  EXPECT_TRUE(appstate.bCapture);
}

TEST_F(ClipboardCommands, AnAppendThatCannotGrowBeepsAndKeepsCapturing) {
  CmdCapture(hwnd);
  Copy(std::string("start\0", 6));
  const std::string before = Text();
  test::TakeBeeps();
  test::SetClipboardBytes(std::string("lost\0", 5));
  // Armed after the text is on the clipboard, so the failure falls into the handling of the
  // change. The old store must stay whole, as the next copy is appended to it.
  test::FailAllocations(1);
  test::NotifyClipboardChange();
  test::PumpMessages();
  EXPECT_EQ(test::TakeBeeps(), std::vector<UINT>{0});
  EXPECT_EQ(Text(), before);
  EXPECT_TRUE(appstate.bCapture);
  Copy(std::string("next\0", 5));
  EXPECT_EQ(Text(), Store(before.substr(0, before.size() - 1) + "next"));
}

TEST_F(ClipboardCommands, AClipboardHeldElsewhereAddsNothingButThePassGoesOn) {
  neighbourGot.clear();
  SetClipboardViewer(neighbour);
  CmdCapture(hwnd);
  EXPECT_EQ(appstate.hwndNextViewer, neighbour);
  // Forgets the message from the neighbour's own joining, so the single draw below is the one
  // passed on by hwnd.
  neighbourGot.clear();
  test::SetClipboardBytes(std::string("held\0", 5));
  test::HoldClipboardOpen(true);
  test::NotifyClipboardChange();
  test::PumpMessages();
  EXPECT_EQ(appstate.hText, 0u);
  EXPECT_EQ(neighbourGot, std::vector<UINT>{WM_DRAWCLIPBOARD});
  test::HoldClipboardOpen(false);
  CmdRelease(hwnd);
  ChangeClipboardChain(neighbour, 0);
}

// A window that leaves is either the next viewer, and then its successor is stored and the message
// stops, or another one, and then the message goes on if there is a next viewer. The handles
// 0x7777 and 0x2222 belong to no window made here and fit the 16 bits that MAKELPARAM leaves for
// the successor.
TEST_F(ClipboardCommands, ChainChangesAreKeptOrPassedOn) {
  const HWND other = 0x7777;
  const HWND successor = 0x2222;
  struct Case {
    const char *name;
    HWND next;
    HWND leaving;
    HWND nextAfter;
    std::vector<UINT> passed;
  };
  const Case cases[] = {
      {"the next viewer leaves", neighbour, neighbour, successor, {}},
      {"another window leaves", neighbour, other, neighbour, {WM_CHANGECBCHAIN}},
      {"no next viewer", 0, other, 0, {}},
  };
  for (const Case &cs : cases) {
    SCOPED_TRACE(cs.name);
    neighbourGot.clear();
    // Set anew for each case, because the first one leaves 0x2222 here, which is no window to send
    // to.
    appstate.hwndNextViewer = cs.next;
    SendMessage(hwnd, WM_CHANGECBCHAIN, cs.leaving, MAKELPARAM(static_cast<WORD>(successor), 0));
    EXPECT_EQ(appstate.hwndNextViewer, cs.nextAfter);
    EXPECT_EQ(neighbourGot, cs.passed);
  }
  appstate.hwndNextViewer = 0;
}

TEST_F(ClipboardCommands, ANeighbourThatLeavesIsSkippedAfterwards) {
  SetClipboardViewer(neighbour);
  CmdCapture(hwnd);
  // hwnd heads the chain and hears of the departure; the leaving window is its next viewer, so it
  // stores the successor, 0.
  ChangeClipboardChain(neighbour, 0);
  EXPECT_EQ(appstate.hwndNextViewer, 0u);
  neighbourGot.clear();
  Copy(std::string("only mine\0", 10));
  EXPECT_EQ(Text(), Store("only mine "));
  EXPECT_TRUE(neighbourGot.empty());
}

} // namespace
