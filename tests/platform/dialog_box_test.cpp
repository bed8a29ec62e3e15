// Dialog boxes: creation from templates, the modal loop, EndDialog, the focus
// rule, and the controls' messages.
#include <vector>

#include "platform/user/window_internal.h"
#include "tests/platform/dialog_fixture.h"

namespace {

// Labels and the tests find controls by these numbers; IDOK and IDCANCEL are the platform's own.
constexpr int ID_EDIT = 10, ID_LIST = 11, ID_SORTED = 12, ID_SAMPLE = 13, ID_NUMBER = 14;

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
// The order matters: the label comes first but has no WS_TABSTOP, so the edit is the first tab
// stop and gets the focus. ID_LIST has LBS_NOTIFY, which the selection and double-click tests
// need, and ID_SORTED has LBS_SORT, so the same strings can be compared in both lists.
const DLGITEMTEMPLATE TestItems[] = {
    {"STATIC", "Label", 20, 4, 4, 60, 10, CHILD},
    {"EDIT", "start", ID_EDIT, 4, 16, 60, 12, CHILD | WS_BORDER | WS_TABSTOP},
    {"LISTBOX", "", ID_LIST, 4, 30, 60, 40, CHILD | WS_BORDER | WS_TABSTOP | LBS_NOTIFY},
    {"LISTBOX", "", ID_SORTED, 70, 30, 60, 40, CHILD | WS_BORDER | LBS_SORT},
    {"BUTTON", "BUTTON", ID_SAMPLE, 70, 4, 60, 20, CHILD | BS_OWNERDRAW},
    {"EDIT", "", ID_NUMBER, 70, 80, 30, 12, CHILD | WS_BORDER},
    {"BUTTON", "OK", IDOK, 4, 80, 30, 14, CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 36, 80, 30, 14, CHILD | WS_TABSTOP},
};
const DLGTEMPLATE TestTemplate = {
    WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 140, 100, "Test", TestItems, std::size(TestItems)};

const RESOURCESCRIPT &TestResources() {
  // Static, because the script holds a pointer to the entries and is itself handed out by
  // reference.
  static const RESOURCE entries[] = {{RT_DIALOG, "TEST", &TestTemplate, sizeof TestTemplate}};
  static const RESOURCESCRIPT script = {entries, std::size(entries)};
  return script;
}

// What the test procedure saw.
struct Seen {
  // The answer to WM_INITDIALOG. TRUE lets the dialog set the focus itself, FALSE leaves it alone.
  BOOL initResult = TRUE;
  std::vector<std::pair<int, int>> commands; // id, code
  std::vector<DRAWITEMSTRUCT> draws;
};
// Global since the dialog procedure is a plain function; SetUp resets it.
Seen seen;

BOOL TestDlgProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_INITDIALOG:
    return seen.initResult;
  case WM_COMMAND:
    // The control's id is the low word of wParam and the notification code the high word of
    // lParam, the 16-bit layout and not that of Win32, where the code is in wParam.
    seen.commands.emplace_back(LOWORD(wParam), HIWORD(lParam));
    return TRUE;
  case WM_DRAWITEM: {
    const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
    // Copied, so that a test can look at it after the message is over.
    seen.draws.push_back(*item);
    // Draws with the DC while the message is being handled, to show that it can be used then.
    EXPECT_TRUE(Rectangle(item->hDC, 0, 0, item->rcItem.right, item->rcItem.bottom));
    return TRUE;
  }
  default:
    return FALSE;
  }
}

std::vector<UINT> ownerMessages;
std::vector<UINT> ownerKeys;
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages below WM_USER come from the platform and would clutter the list; those from WM_USER
  // up are what tests post.
  if (message >= WM_USER)
    ownerMessages.push_back(message);
  // The range covers key downs and ups, characters and their system forms, so any key that slips
  // through to the owner is noticed.
  if (message >= WM_KEYDOWN && message <= WM_SYSCHAR)
    ownerKeys.push_back(message);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class DialogBoxTest : public DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // Made once and shared by the tests of this class, as the resources do not change.
    static const HINSTANCE testInst = CreateInstance(&TestResources());
    inst = testInst;
    seen = {};
    ownerMessages.clear();
    ownerKeys.clear();
  }
  HWND MakeOwner() {
    WNDCLASS cls = {};
    cls.lpfnWndProc = OwnerProc;
    cls.hInstance = inst;
    cls.hbrBackground = COLOR_WINDOW + 1;
    cls.lpszClassName = "DialogTestOwner";
    RegisterClass(&cls);
    HWND owner = CreateWindow("DialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0,
                              inst, nullptr);
    ShowWindow(owner, SW_SHOW);
    return owner;
  }
  // The script must be registered first, because DialogBox does not return until the dialog has
  // ended. The script runs while the dialog is up and has to end it, as a rule with EndDialog;
  // what it passes there is the result of Run.
  int Run(std::function<void(HWND)> script, HWND owner = 0) {
    test::OnNextDialog(std::move(script));
    return DialogBox(inst, "TEST", owner, TestDlgProc);
  }
  HINSTANCE inst = 0;
};

TEST_F(DialogBoxTest, ADialogThatCannotBeMadeGivesMinusOne) {
  // Four ways to fail: no such template, an owner that is no window, no procedure, no instance.
  // They give -1, which differs from the 0 of a dialog ended by a quit.
  EXPECT_EQ(DialogBox(inst, "MISSING", 0, TestDlgProc), -1);
  EXPECT_EQ(DialogBox(inst, "TEST", 0xBEEF, TestDlgProc), -1);
  EXPECT_EQ(DialogBox(inst, "TEST", 0, nullptr), -1);
  EXPECT_EQ(DialogBox(0, "TEST", 0, TestDlgProc), -1);
}

TEST_F(DialogBoxTest, EndDialogGivesItsResultAndDestroysTheDialog) {
  HWND dialog = 0;
  EXPECT_EQ(Run([&](HWND dlg) {
              dialog = dlg;
              EXPECT_TRUE(EndDialog(dlg, 42));
            }),
            42);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_FALSE(EndDialog(dialog, 1)) << "a stale handle is refused";
}

TEST_F(DialogBoxTest, TheOwnerIsDisabledWhileUpAndKeepsGettingMessages) {
  HWND owner = MakeOwner();
  Run(
      [&](HWND dlg) {
        EXPECT_FALSE(IsWindowEnabled(owner));
        // Being disabled stops input, not posted messages: the owner gets this one while the
        // dialog is still up.
        PostMessage(owner, WM_USER + 1, 0, 0);
        test::PumpMessages();
        EXPECT_EQ(ownerMessages, std::vector<UINT>{WM_USER + 1});
        EndDialog(dlg, 1);
      },
      owner);
  // The owner must be enabled again once DialogBox is back.
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

// Keys typed into the owner while the dialog was being made and filled (here
// one queued before DialogBox and two during WM_INITDIALOG, as a long list
// fills) reach the dialog's focused control in order; the owner gets none.
HWND typingOwner = 0;
BOOL TypeIntoOwnerWhileInit(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // Posted from inside the first message, when the dialog exists but its loop has yet to start.
  if (message == WM_INITDIALOG) {
    internal::PostKeyStroke(typingOwner, 'B', U'b', internal::MOD_NONE);
    internal::PostKeyStroke(typingOwner, 'C', U'c', internal::MOD_NONE);
  }
  return TestDlgProc(dlg, message, wParam, lParam);
}

TEST_F(DialogBoxTest, KeysTypedWhileTheDialogComesUpReachItsFocusedControl) {
  typingOwner = MakeOwner();
  // Clears what showing the owner left in the queue, so the A posted next is still waiting when
  // DialogBox begins.
  test::PumpMessages();
  internal::PostKeyStroke(typingOwner, 'A', U'a', internal::MOD_NONE);
  std::string typed;
  test::OnNextDialog([&](HWND dlg) {
    // Read in the script, while the edit still exists. "start" was selected, so the first letter
    // replaces it and the text is "abc", not "startabc".
    typed = ItemText(dlg, ID_EDIT);
    EndDialog(dlg, 1);
  });
  EXPECT_EQ(DialogBox(inst, "TEST", typingOwner, TypeIntoOwnerWhileInit), 1);
  EXPECT_EQ(typed, "abc") << "the edit had the focus, with \"start\" selected";
  EXPECT_TRUE(ownerKeys.empty());
  // With the dialog gone, the owner's keys are its own again.
  internal::PostKeyStroke(typingOwner, 'D', U'd', internal::MOD_NONE);
  test::PumpMessages();
  EXPECT_FALSE(ownerKeys.empty());
  DestroyWindow(typingOwner);
}

TEST_F(DialogBoxTest, TheFirstTabStopGetsTheFocusWhenInitSaysSo) {
  HWND focused = 0;
  Run([&](HWND dlg) {
    focused = GetFocus();
    // The label stands before the edit in the template but is no tab stop.
    EXPECT_EQ(focused, GetDlgItem(dlg, ID_EDIT));
    EndDialog(dlg, 1);
  });
  // With FALSE the procedure takes charge of the focus, so the dialog must not move it to the
  // edit.
  seen.initResult = FALSE;
  Run([&](HWND dlg) {
    EXPECT_NE(GetFocus(), GetDlgItem(dlg, ID_EDIT));
    EndDialog(dlg, 1);
  });
}

TEST_F(DialogBoxTest, ADialogInsideADialogWorks) {
  int inner = 0;
  int outer = Run([&](HWND dlg) {
    // Registered from within the outer script, so it applies to the inner dialog, which runs its
    // own loop and returns 7 before the outer one ends with 3.
    test::OnNextDialog([](HWND second) { EndDialog(second, 7); });
    inner = DialogBox(inst, "TEST", dlg, TestDlgProc);
    EndDialog(dlg, 3);
  });
  EXPECT_EQ(inner, 7);
  EXPECT_EQ(outer, 3);
}

TEST_F(DialogBoxTest, AQuitInsideTheLoopEndsTheDialogAndReachesTheOuterLoop) {
  HWND owner = MakeOwner();
  int result = Run([](HWND) { PostQuitMessage(5); }, owner);
  EXPECT_EQ(result, 0);
  MSG msg;
  // The dialog's loop met the quit first but must not swallow it: the outer GetMessage still
  // returns FALSE, with the exit code 5.
  EXPECT_EQ(GetMessage(&msg, 0, 0, 0), FALSE);
  EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(DialogBoxTest, EditLimitHoldsForTypingOnlyAndEveryChangeNotifies) {
  Run([](HWND dlg) {
    SendDlgItemMessage(dlg, ID_EDIT, EM_LIMITTEXT, 3, 0);
    // Drops notifications from before, so that the count below starts at 0.
    seen.commands.clear();
    SetItemText(dlg, ID_EDIT, "12345");
    EXPECT_EQ(ItemText(dlg, ID_EDIT), "12345") << "the program's own text may be longer";
    ASSERT_EQ(seen.commands.size(), 1u);
    EXPECT_EQ(seen.commands[0], std::make_pair(ID_EDIT, static_cast<int>(EN_CHANGE)));
    // The fourth letter is refused by the limit of 3. The old "12345" is gone as well, so typing
    // here replaces the text.
    TypeInto(dlg, ID_EDIT, "abcd");
    EXPECT_EQ(ItemText(dlg, ID_EDIT), "abc");
    // One for the text set by the program and at least one for each of the three letters accepted.
    EXPECT_GE(seen.commands.size(), 4u) << "each typed change notifies";
    EndDialog(dlg, 1);
  });
}

TEST_F(DialogBoxTest, ClearDeletesTheSelectionOnly) {
  Run([](HWND dlg) {
    SetItemText(dlg, ID_EDIT, "hello");
    // The selection runs from 1 up to but not including 3, "el" in "hello", which leaves "hlo". An
    // empty selection deletes nothing, and 0 to -1 selects everything.
    SendDlgItemMessage(dlg, ID_EDIT, EM_SETSEL, 1, 3);
    SendDlgItemMessage(dlg, ID_EDIT, WM_CLEAR, 0, 0);
    EXPECT_EQ(ItemText(dlg, ID_EDIT), "hlo");
    SendDlgItemMessage(dlg, ID_EDIT, EM_SETSEL, 0, 0);
    SendDlgItemMessage(dlg, ID_EDIT, WM_CLEAR, 0, 0);
    EXPECT_EQ(ItemText(dlg, ID_EDIT), "hlo");
    SendDlgItemMessage(dlg, ID_EDIT, EM_SETSEL, 0, -1);
    SendDlgItemMessage(dlg, ID_EDIT, WM_CLEAR, 0, 0);
    EXPECT_EQ(ItemText(dlg, ID_EDIT), "");
    EndDialog(dlg, 1);
  });
}

struct IntCase {
  const char *text;
  BOOL isSigned;
  UINT value;
  BOOL translated;
};

TEST_F(DialogBoxTest, GetDlgItemIntTranslatesDigitsAfterBlanks) {
  // Reading stops at the first character that is no digit, so "12abc" is 12, but text without a
  // digit at the start fails. A minus counts only when signed. The limits are those of 32 bits:
  // 4294967295 fits unsigned and one more fails, and 2147483648 is one too many for signed.
  const IntCase cases[] = {
      {"12", FALSE, 12, TRUE},         {"  7", FALSE, 7, TRUE},
      {"-5", FALSE, 0, FALSE},         {"-5", TRUE, static_cast<UINT>(-5), TRUE},
      {"", FALSE, 0, FALSE},           {"abc", FALSE, 0, FALSE},
      {"12abc", FALSE, 12, TRUE},      {"4294967295", FALSE, 4294967295u, TRUE},
      {"4294967296", FALSE, 0, FALSE}, {"2147483648", TRUE, 0, FALSE},
  };
  Run([&](HWND dlg) {
    for (const IntCase &c : cases) {
      SetItemText(dlg, ID_NUMBER, c.text);
      // Neither TRUE nor FALSE, so a call that leaves it unwritten is caught.
      BOOL translated = -1;
      EXPECT_EQ(GetDlgItemInt(dlg, ID_NUMBER, &translated, c.isSigned), c.value) << c.text;
      EXPECT_EQ(translated, c.translated) << c.text;
    }
    SetDlgItemInt(dlg, ID_NUMBER, 1000, FALSE);
    EXPECT_EQ(ItemText(dlg, ID_NUMBER), "1000");
    // No such control, and no place for the flag: the call must cope with both and give 0.
    EXPECT_EQ(GetDlgItemInt(dlg, 999, nullptr, FALSE), 0u);
    EndDialog(dlg, 1);
  });
}

TEST_F(DialogBoxTest, ListBoxesKeepOrderOrSortWithoutCase) {
  Run([](HWND dlg) {
    for (const char *s : {"beta", "Alpha", "[..]", "gamma", "[sub]", "2.txt"}) {
      SendDlgItemMessage(dlg, ID_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      SendDlgItemMessage(dlg, ID_SORTED, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }
    std::vector<std::string> plain, sorted;
    for (int i = 0; i < 6; i++) {
      plain.push_back(ListEntry(dlg, ID_LIST, i));
      sorted.push_back(ListEntry(dlg, ID_SORTED, i));
    }
    EXPECT_EQ(plain,
              (std::vector<std::string>{"beta", "Alpha", "[..]", "gamma", "[sub]", "2.txt"}));
    // Not byte order, which would put 2 before A and both before the bracket: the bracketed
    // entries lead, then digits, then letters regardless of case.
    EXPECT_EQ(sorted,
              (std::vector<std::string>{"[..]", "[sub]", "2.txt", "Alpha", "beta", "gamma"}));
    // Adding entries selects none of them.
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_LIST, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_LIST, LB_SETCURSEL, 3, 0), 3);
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_LIST, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_LIST, LB_GETTEXTLEN, 3, 0), 5);
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_LIST, LB_GETTEXT, 9, 0), LB_ERR);
    SendDlgItemMessage(dlg, ID_LIST, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_LIST, LB_GETCOUNT, 0, 0), 0);
    // Emptying the list also drops the selection of entry 3.
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_LIST, LB_GETCURSEL, 0, 0), LB_ERR);
    EndDialog(dlg, 1);
  });
}

// An entry's item data stays with the entry when a sorted list puts others
// before it; an entry without any has 0, and no entry has none at all.
TEST_F(DialogBoxTest, ItemDataStaysWithItsEntry) {
  Run([](HWND dlg) {
    // Returns the index the entry has at that moment. In a sorted list a later entry can move it,
    // so each result is used at once, before the next add.
    auto add = [&](const char *s) {
      return static_cast<WPARAM>(
          SendDlgItemMessage(dlg, ID_SORTED, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s)));
    };
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_SORTED, LB_SETITEMDATA, add("m"), 7), 0);
    // Wider than 32 bits, so data cut down to an int would not compare equal.
    const LPARAM wide = static_cast<LPARAM>(0x123456789LL);
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_SORTED, LB_SETITEMDATA, add("z"), wide), 0);
    // Sorts to the front and moves "m" from 0 to 1 and "z" from 1 to 2; their data must move with
    // them.
    add("a");
    ASSERT_EQ(ListEntry(dlg, ID_SORTED, 1), "m");
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_SORTED, LB_GETITEMDATA, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_SORTED, LB_GETITEMDATA, 1, 0), 7);
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_SORTED, LB_GETITEMDATA, 2, 0), wide);
    // With three entries, 3 is the first index past the end, and both reading and writing there
    // fail.
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_SORTED, LB_GETITEMDATA, 3, 0), LB_ERR);
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_SORTED, LB_SETITEMDATA, 3, 1), LB_ERR);
    EndDialog(dlg, 1);
  });
}

TEST_F(DialogBoxTest, TypingTheFirstLettersSelectsAnEntryAndNotifies) {
  Run([](HWND dlg) {
    for (const char *s : {"Liberation Mono", "Liberation Sans", "DejaVu Sans", "Liberation Serif"})
      SendDlgItemMessage(dlg, ID_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendDlgItemMessage(dlg, ID_LIST, LB_SETCURSEL, 0, 0);
    SetFocus(GetDlgItem(dlg, ID_LIST));
    seen.commands.clear();
    // The letters add up to one search, the space included, and case does not matter. "liberation
    // s" would fit "Liberation Sans" at 1 as well; the e decides for "Liberation Serif" at 3.
    test::TypeText(dlg, "liberation se");
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_LIST, LB_GETCURSEL, 0, 0), 3);
    EXPECT_FALSE(seen.commands.empty());
    EXPECT_EQ(seen.commands.back(), std::make_pair(ID_LIST, static_cast<int>(LBN_SELCHANGE)));
    test::PressKey(dlg, VK_UP);
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_LIST, LB_GETCURSEL, 0, 0), 2);
    EndDialog(dlg, 1);
  });
}

TEST_F(DialogBoxTest, DoubleClickNotifiesTheDialog) {
  Run([](HWND dlg) {
    for (const char *s : {"one", "two"})
      SendDlgItemMessage(dlg, ID_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    seen.commands.clear();
    test::DoubleClickListItem(dlg, ID_LIST, 1);
    EXPECT_EQ(SendDlgItemMessage(dlg, ID_LIST, LB_GETCURSEL, 0, 0), 1);
    ASSERT_FALSE(seen.commands.empty());
    // The double click has to be the last notification, whatever came before it.
    EXPECT_EQ(seen.commands.back(), std::make_pair(ID_LIST, static_cast<int>(LBN_DBLCLK)));
    EndDialog(dlg, 1);
  });
}

TEST_F(DialogBoxTest, AnOwnerDrawnButtonIsDrawnAtOnceOnAStateChange) {
  Run([](HWND dlg) {
    // Drops the draws made while the dialog came up.
    seen.draws.clear();
    // No messages are pumped before the check, so the drawing must happen inside this call.
    SendDlgItemMessage(dlg, ID_SAMPLE, BM_SETSTATE, TRUE, 0);
    ASSERT_EQ(seen.draws.size(), 1u);
    const DRAWITEMSTRUCT &item = seen.draws[0];
    EXPECT_EQ(item.CtlType, ODT_BUTTON);
    EXPECT_EQ(item.CtlID, static_cast<UINT>(ID_SAMPLE));
    EXPECT_EQ(item.hwndItem, GetDlgItem(dlg, ID_SAMPLE));
    EXPECT_NE(item.hDC, 0u);
    EXPECT_EQ(item.itemState & ODS_SELECTED, ODS_SELECTED);
    EXPECT_GT(item.rcItem.right, 0);
    EXPECT_GT(item.rcItem.bottom, 0);
    SendDlgItemMessage(dlg, ID_SAMPLE, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(seen.draws.size(), 1u) << "no change, no drawing";
    SendDlgItemMessage(dlg, ID_SAMPLE, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(seen.draws.size(), 2u);
    EndDialog(dlg, 1);
  });
}

TEST_F(DialogBoxTest, PressButtonAndEscNotifyTheDialog) {
  Run([](HWND dlg) {
    seen.commands.clear();
    test::PressButton(dlg, IDOK);
    test::PressKey(dlg, VK_ESCAPE);
    // The procedure does not end the dialog on either command, so both arrive; Esc comes as
    // IDCANCEL without a press of that button.
    EXPECT_EQ(seen.commands, (std::vector<std::pair<int, int>>{{IDOK, 0}, {IDCANCEL, 0}}));
    EndDialog(dlg, 1);
  });
}

} // namespace
