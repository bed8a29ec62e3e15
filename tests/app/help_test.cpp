// Context help: what each sequence of gestures shows, and what it leaves.
#include "tests/app/shell_fixture.h"

#include "platform/user/window_internal.h"

namespace {

// Each value is one thing a user does, which Do turns into messages. Printing appears both as a
// key and as a menu command because help must treat the two alike.
enum Gesture {
  F1,
  SHIFT_F1,
  SHIFT_TAP,
  RIGHT,
  PRINT_KEY,
  PRINT,
  EXIT,
  ABOUT,
  PAGE_DOWN,
  PAGES_KEY
};

constexpr char kGeneral[] = "To use context-\r\nsensitive help,\r\nclick right button,\r\nor press "
                            "shift + F1,\r\nand select a command\r\nfrom menu.";
constexpr char kPrint[] = "Send loaded text\r\nto printer.";
constexpr char kNextPage[] = "Show the next\r\nprinted page.";
constexpr char kPrintPages[] = "Send some pages\r\nof loaded text\r\nto printer.";
constexpr char kAbout[] =
    "Display size\r\nof text loaded,\r\nor information\r\nabout text being\r\nprinted.";

// Only posts messages; nothing is handled until the caller runs the loop.
void Do(HWND hwnd, Gesture g) {
  using namespace win::internal;
  switch (g) {
  case F1:
    PostKeyStroke(hwnd, VK_F1, 0, MOD_NONE);
    break;
  case SHIFT_F1:
    PostKeyStroke(hwnd, VK_SHIFT, 0, MOD_SHIFT);
    PostKeyStroke(hwnd, VK_F1, 0, MOD_SHIFT);
    break;
  case SHIFT_TAP:
    // Posted as two messages because the modifiers differ: Shift is down with the first and gone
    // with the second, so an F1 after it is a plain F1.
    PostInputMessage(hwnd, WM_KEYDOWN, VK_SHIFT, KeyLParam(0, false), MOD_SHIFT);
    PostInputMessage(hwnd, WM_KEYUP, VK_SHIFT, KeyLParam(0, true), MOD_NONE);
    break;
  case RIGHT:
    // The 2 is MK_RBUTTON, the button held while it goes down; on release it is no longer held,
    // hence 0.
    PostInputMessage(hwnd, WM_RBUTTONDOWN, 2, MAKELPARAM(40, 40), MOD_NONE);
    PostInputMessage(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(40, 40), MOD_NONE);
    break;
  case PRINT_KEY:
    PostKeyStroke(hwnd, 'P', U'P', MOD_SHIFT);
    break;
  case PRINT:
    PostMessage(hwnd, WM_COMMAND, IDM_PRINT, 0);
    break;
  case EXIT:
    PostMessage(hwnd, WM_COMMAND, IDM_EXIT, 0);
    break;
  case ABOUT:
    PostMessage(hwnd, WM_COMMAND, IDM_ABOUT, 0);
    break;
  case PAGE_DOWN:
    PostKeyStroke(hwnd, VK_NEXT, 0, MOD_NONE);
    break;
  case PAGES_KEY:
    PostKeyStroke(hwnd, 'G', U'G', MOD_SHIFT);
    break;
  }
}

struct HelpCase {
  const char *name;
  std::vector<Gesture> gestures;
  std::vector<std::pair<std::string, std::string>> boxes;
  BOOL armedAfter;
  bool quits;
};

class ContextHelp : public ShellTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(ContextHelp, ShowsWhatTheGesturesAskFor) {
  const HelpCase &c = GetParam();
  ASSERT_NE(StartMainWindow(), 0u);
  // More answers than any row needs, so that a box shown by mistake is answered too and turns up
  // in the comparison.
  for (int i = 0; i < 4; ++i)
    win::test::AnswerNextMessageBox(IDOK);
  for (Gesture g : c.gestures) {
    Do(hwnd, g);
    // The loop runs after every gesture, so each one meets the state the one before it left
    // behind.
    RunLoop();
  }
  EXPECT_EQ(Boxes(), c.boxes);
  EXPECT_EQ(appstate.bHelpMode, c.armedAfter);
  // A text comes with its asterisk beep, nothing else beeps.
  std::vector<UINT> beeps = win::test::TakeBeeps();
  EXPECT_EQ(beeps.size(), c.boxes.size());
  for (UINT beep : beeps)
    EXPECT_EQ(beep, MB_ICONASTERISK);
  EXPECT_EQ(QuitWasAsked(), c.quits);
  // The font table must be there while the program runs and be gone once it has quit.
  EXPECT_EQ(appstate.hFontTable != 0, !c.quits);
}

const std::pair<std::string, std::string> General{"Korvanel", kGeneral};
const std::pair<std::string, std::string> PrintHelp{"Korvanel", kPrint};
const std::pair<std::string, std::string> AboutHelp{"Korvanel", kAbout};
// No file is loaded in these tests, hence the 0 bytes.
const std::pair<std::string, std::string> AboutBox{"About Korvanel", "0 bytes."};
const std::pair<std::string, std::string> NextPageHelp{"Korvanel", kNextPage};
const std::pair<std::string, std::string> PrintPagesHelp{"Korvanel", kPrintPages};

// Shift+F1 or a right click arms help, and the next command is explained instead of run, which
// disarms it. Exit has no text, so the first Exit after a right click only disarms and the second
// quits. Arming twice counts once: of two About commands, the first shows help and the second the
// real box. F1 or another right click while armed shows nothing and leaves help armed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContextHelp,
    ::testing::Values(
        HelpCase{"f1_alone", {F1}, {General}, 0, false},
        HelpCase{"shift_f1_then_print", {SHIFT_F1, PRINT}, {PrintHelp}, 0, false},
        HelpCase{"right_then_print_key", {RIGHT, PRINT_KEY}, {PrintHelp}, 0, false},
        HelpCase{"right_then_exit", {RIGHT, EXIT}, {}, 0, false},
        HelpCase{"right_then_exit_twice", {RIGHT, EXIT, EXIT}, {}, 0, true},
        HelpCase{"two_rights_then_two_commands",
                 {RIGHT, RIGHT, ABOUT, ABOUT},
                 {AboutHelp, AboutBox},
                 0,
                 false},
        HelpCase{"f1_while_armed", {SHIFT_F1, F1, PRINT}, {PrintHelp}, 0, false},
        HelpCase{"armed_waits", {SHIFT_F1, F1, RIGHT}, {}, 1, false},
        HelpCase{"shift_released_then_f1", {SHIFT_TAP, F1}, {General}, 0, false},
        HelpCase{"right_then_page_down", {RIGHT, PAGE_DOWN}, {NextPageHelp}, 0, false},
        HelpCase{"right_then_print_pages_key", {RIGHT, PAGES_KEY}, {PrintPagesHelp}, 0, false}),
    [](const ::testing::TestParamInfo<HelpCase> &info) { return std::string(info.param.name); });

TEST_F(ShellTest, ANumberWithoutATextShowsNothing) {
  ASSERT_NE(StartMainWindow(), 0u);
  win::test::AnswerNextMessageBox(IDOK);
  ShowHelpText(hwnd, appstate.hInst, IDM_EXIT);
  // The low 16 bits equal IDM_PRINT, so a lookup that cut the number to 16 bits would wrongly show
  // the help for printing.
  ShowHelpText(hwnd, appstate.hInst, 0x10000 + IDM_PRINT);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(win::test::TakeBeeps().empty());
  // A number that has a text, to show that the silence before came from the numbers and not from a
  // call that never shows anything.
  ShowHelpText(hwnd, appstate.hInst, IDM_ABORT);
  EXPECT_EQ(Boxes(), (std::vector<std::pair<std::string, std::string>>{
                         {"Korvanel", "Cancel text\r\nbeing printed."}}));
}

} // namespace
