// The dialog keyboard, on the Layout dialog's template: Tab order, arrows in
// a radio group, Enter in an edit, Esc.
#include "tests/platform/dialog_fixture.h"

namespace {

class DialogKeyboard : public DialogFixture {};

// Focus is found by comparing it with each listed control, so a control whose id is not in this
// list reports 0, just like no focus at all.
int FocusedId(HWND dlg) {
  for (int id : {316, 317, 312, 313, 314, 326, 323, 1, 301, 306, 320, 308, 2, 302})
    if (GetFocus() == GetDlgItem(dlg, id))
      return id;
  return 0;
}

TEST_F(DialogKeyboard, TabVisitsTheTabStopsInTemplateOrder) {
  std::vector<int> forward, backward;
  test::OnNextDialog([&](HWND dlg) {
    // The control focused at the start is recorded before any key, so ten Tabs give eleven
    // entries.
    forward.push_back(FocusedId(dlg));
    for (int i = 0; i < 10; i++) {
      test::PressKey(dlg, VK_TAB);
      forward.push_back(FocusedId(dlg));
    }
    for (int i = 0; i < 3; i++) {
      // The third argument holds Shift down. Going back from 302 gives 2, 308 and 320, the forward
      // order reversed.
      test::PressKey(dlg, VK_TAB, true);
      backward.push_back(FocusedId(dlg));
    }
    test::PressButton(dlg, IDCANCEL);
  });
  // The radio buttons 313 and 314 are absent from the forward list: Tab stops once in their group,
  // at 312, and the arrows reach the others.
  DialogBox(appstate.hInst, "PAGE", 0, PAGEDLGPROC);
  // "Header" comes last, after the controls that were there before it.
  EXPECT_EQ(forward, (std::vector<int>{316, 312, 326, 323, 1, 301, 306, 320, 308, 2, 302}));
  EXPECT_EQ(backward, (std::vector<int>{2, 308, 320}));
}

TEST_F(DialogKeyboard, TabbingIntoAnEditSelectsItsTextSoTypingReplacesIt) {
  test::OnNextDialog([](HWND dlg) {
    // Two Tabs lead from 316 over 312 to the edit 326.
    test::PressKey(dlg, VK_TAB);
    test::PressKey(dlg, VK_TAB);
    ASSERT_EQ(GetFocus(), GetDlgItem(dlg, 326));
    // Unlike TypeInto, this selects nothing itself. Had Tab not selected the text, the old
    // contents would remain beside the 200.
    test::TypeText(dlg, "200");
    EXPECT_EQ(ItemText(dlg, 326), "200");
    test::PressButton(dlg, IDCANCEL);
  });
  DialogBox(appstate.hInst, "PAGE", 0, PAGEDLGPROC);
}

TEST_F(DialogKeyboard, ArrowsMoveWithinARadioGroupAndClick) {
  std::vector<int> visited;
  test::OnNextDialog([&](HWND dlg) {
    test::PressKey(dlg, VK_TAB); // "S"
    // Starting at 312, Right goes to 313 and Down to 314; the next Right wraps to 312 and Left
    // wraps back to 314.
    for (UINT key : {VK_RIGHT, VK_DOWN, VK_RIGHT, VK_LEFT}) {
      test::PressKey(dlg, key);
      visited.push_back(FocusedId(dlg));
    }
    EXPECT_EQ(Checked(dlg, 314), 1) << "the program checks the button the arrow clicked";
    EXPECT_EQ(Checked(dlg, 312), 0);
    // Enter on a radio button acts as the default button, so the dialog returns 1 and stores the
    // third choice as a spacing of 3.
    test::PressKey(dlg, VK_RETURN);
  });
  EXPECT_EQ(DialogBox(appstate.hInst, "PAGE", 0, PAGEDLGPROC), 1);
  EXPECT_EQ(visited, (std::vector<int>{313, 314, 312, 314}));
  EXPECT_EQ(appstate.nSpacing, 3);
}

TEST_F(DialogKeyboard, EnterInAnEditIsTheDefaultButton) {
  test::OnNextDialog([](HWND dlg) {
    // TypeInto leaves the focus in the edit, so the Enter below arrives there. The fixture starts
    // with one copy, so a 2 proves that the value was stored.
    TypeInto(dlg, 308, "2");
    test::PressKey(dlg, VK_RETURN);
  });
  EXPECT_EQ(DialogBox(appstate.hInst, "PAGE", 0, PAGEDLGPROC), 1);
  EXPECT_EQ(appstate.nCopies, 2);
}

TEST_F(DialogKeyboard, EnterOnAFocusedPushButtonPressesThatButton) {
  test::OnNextDialog([](HWND dlg) {
    test::PressKey(dlg, VK_TAB, true); // Line numbers
    test::PressKey(dlg, VK_TAB, true); // Header
    test::PressKey(dlg, VK_TAB, true); // Cancel
    // The result is 0, not the 1 of the default button, so the focused Cancel takes precedence for
    // Enter.
    test::PressKey(dlg, VK_RETURN);
  });
  EXPECT_EQ(DialogBox(appstate.hInst, "PAGE", 0, PAGEDLGPROC), 0);
}

TEST_F(DialogKeyboard, SpaceClicksTheFocusedButton) {
  test::OnNextDialog([](HWND dlg) {
    // Five Tabs pass 312, 326, 323 and 1 and end at 301.
    for (int i = 0; i < 5; i++)
      test::PressKey(dlg, VK_TAB);
    ASSERT_EQ(GetFocus(), GetDlgItem(dlg, 301));
    test::PressKey(dlg, VK_SPACE);
    // The fixture sets bFanfold to 1, so the box starts checked and one Space clears it.
    EXPECT_EQ(Checked(dlg, 301), 0);
    test::PressKey(dlg, VK_ESCAPE);
  });
  EXPECT_EQ(DialogBox(appstate.hInst, "PAGE", 0, PAGEDLGPROC), 0);
  // The dialog was cancelled, yet bFanfold is 0: this box takes effect without OK, unlike a value
  // that is stored on closing.
  EXPECT_EQ(appstate.bFanfold, 0);
}

} // namespace
