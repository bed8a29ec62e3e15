// The Layout dialog over the scripted seam: working copies, step buttons at
// and inside their bounds, typed values, and the one live setting.
#include "tests/platform/dialog_fixture.h"

namespace {

// Opens the dialog with a script that plays the user, and returns its result: 1 after OK, 0 after
// Cancel. The script is set first because DialogBox returns only when the dialog has ended, so a
// script has to close the dialog itself.
int RunPage(std::function<void(HWND)> script) {
  test::OnNextDialog(std::move(script));
  return DialogBox(appstate.hInst, "PAGE", 0, PAGEDLGPROC);
}

class LayoutDialog : public DialogFixture {};

TEST_F(LayoutDialog, OpensShowingTheSettings) {
  RunPage([](HWND dlg) {
    // The boxes are 323 top, 326 bottom, 306 left, 320 right and 308 copies. Buttons 312 to 314
    // choose the spacing, 316 and 317 the columns, and 301 is the automatic feed.
    EXPECT_EQ(ItemText(dlg, 323), "150");
    EXPECT_EQ(ItemText(dlg, 326), "150");
    EXPECT_EQ(ItemText(dlg, 306), "300");
    EXPECT_EQ(ItemText(dlg, 320), "300");
    EXPECT_EQ(ItemText(dlg, 308), "1");
    EXPECT_EQ(Checked(dlg, 312), 1);
    // A sum of 0 shows in one check that neither of the two is set.
    EXPECT_EQ(Checked(dlg, 313) + Checked(dlg, 314), 0);
    EXPECT_EQ(Checked(dlg, 316), 1);
    EXPECT_EQ(Checked(dlg, 317), 0);
    EXPECT_EQ(Checked(dlg, 301), 1);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 316));
    test::PressButton(dlg, IDCANCEL);
  });
}

// One press of a step button: the setting and its starting value, the button, the box it rewrites,
// the text then shown and the value stored by OK.
struct StepCase {
  const char *name;
  // A pointer to member lets one test body set and read whichever setting the case names.
  int APPSTATE::*field;
  int start;
  int button;
  int box;
  const char *shown;
  int committed;
};

class LayoutStep : public DialogFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(LayoutStep, MovesInsideItsBoundAndRewritesTheBox) {
  const StepCase &c = GetParam();
  // The setting has to be in place before the dialog opens, because the dialog works on copies
  // from then on.
  appstate.*c.field = c.start;
  int result = RunPage([&](HWND dlg) {
    test::PressButton(dlg, c.button);
    EXPECT_EQ(ItemText(dlg, c.box), c.shown);
    test::PressButton(dlg, IDOK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(appstate.*c.field, c.committed);
}

// Margins step within 0 to 999 and copies within 1 to 99. Button 324 lowers the top margin, 150 to
// 149, and 325 raises it, 998 to 999. A stored 1200 lies above the bound: a step up leaves it
// alone instead of cutting it to 999, and a step down gives 1199.
INSTANTIATE_TEST_SUITE_P(
    Bounds, LayoutStep,
    ::testing::Values(StepCase{"LeftAtTop", &APPSTATE::nLeft, 999, 303, 306, "999", 999},
                      StepCase{"LeftUp", &APPSTATE::nLeft, 300, 303, 306, "301", 301},
                      StepCase{"LeftAtZero", &APPSTATE::nLeft, 0, 304, 306, "0", 0},
                      StepCase{"RightDown", &APPSTATE::nRight, 300, 321, 320, "299", 299},
                      StepCase{"RightAtTop", &APPSTATE::nRight, 999, 322, 320, "999", 999},
                      StepCase{"TopUp", &APPSTATE::nTop, 150, 324, 323, "149", 149},
                      StepCase{"TopAtZero", &APPSTATE::nTop, 0, 324, 323, "0", 0},
                      StepCase{"TopDown", &APPSTATE::nTop, 998, 325, 323, "999", 999},
                      StepCase{"BottomUp", &APPSTATE::nBottom, 150, 328, 326, "151", 151},
                      StepCase{"BottomDown", &APPSTATE::nBottom, 1, 327, 326, "0", 0},
                      StepCase{"CopiesAtTop", &APPSTATE::nCopies, 99, 310, 308, "99", 99},
                      StepCase{"CopiesMore", &APPSTATE::nCopies, 98, 310, 308, "99", 99},
                      StepCase{"CopiesAtOne", &APPSTATE::nCopies, 1, 309, 308, "1", 1},
                      StepCase{"LargeLeftStays", &APPSTATE::nLeft, 1200, 303, 306, "1200", 1200},
                      StepCase{"LargeLeftDown", &APPSTATE::nLeft, 1200, 304, 306, "1199", 1199}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LayoutDialog, AStepInOneGroupLeavesTheOtherBoxes) {
  RunPage([](HWND dlg) {
    test::PressButton(dlg, 321);
    EXPECT_EQ(ItemText(dlg, 320), "299");
    EXPECT_EQ(ItemText(dlg, 306), "300");
    test::PressButton(dlg, IDCANCEL);
  });
  // The box showed 299, but that was the working copy, which Cancel drops.
  EXPECT_EQ(appstate.nRight, 300);
}

TEST_F(LayoutDialog, TypedThenStepShowsTheWorkingValuePlusOne) {
  RunPage([](HWND dlg) {
    TypeInto(dlg, 306, "50");
    EXPECT_EQ(ItemText(dlg, 306), "50");
    test::PressButton(dlg, 303);
    // The step does not read the typed 50. It adds one to the working value, still 300 from
    // opening, and writes 301 over the typed text.
    EXPECT_EQ(ItemText(dlg, 306), "301");
    test::PressButton(dlg, IDOK);
  });
  EXPECT_EQ(appstate.nLeft, 301);
}

// OK reads the boxes themselves, so text typed after opening counts without any step button.
TEST_F(LayoutDialog, TypedThenOkCommitsWhatTheBoxHolds) {
  RunPage([](HWND dlg) {
    TypeInto(dlg, 306, "50");
    TypeInto(dlg, 308, "1234");
    EXPECT_EQ(ItemText(dlg, 308), "123") << "three typed characters at most";
    test::PressButton(dlg, IDOK);
  });
  EXPECT_EQ(appstate.nLeft, 50);
  // The limit of 99 belongs to the step button. A typed value is bounded just by the three
  // characters the box accepts, so 123 is stored.
  EXPECT_EQ(appstate.nCopies, 123);
}

TEST_F(LayoutDialog, AnEmptyOrNegativeBoxCommitsZero) {
  RunPage([](HWND dlg) {
    // The text is set directly and not typed, so the boxes can hold what the test needs. Neither
    // an empty text nor "-5" is kept as it stands: both are stored as 0, even for copies, where
    // the step button stops at 1.
    SetItemText(dlg, 323, "");
    SetItemText(dlg, 308, "-5");
    test::PressButton(dlg, IDOK);
  });
  EXPECT_EQ(appstate.nTop, 0);
  EXPECT_EQ(appstate.nCopies, 0);
}

TEST_F(LayoutDialog, ValuesNoButtonCanGiveAreKeptByOk) {
  // A spacing of 5 matches none of its three buttons, so none is checked, while 3 columns checks
  // the second column button. OK must not write back what the buttons show, or 5 and 3 would be
  // lost.
  appstate.nSpacing = 5;
  appstate.nColumns = 3;
  RunPage([](HWND dlg) {
    EXPECT_EQ(Checked(dlg, 312) + Checked(dlg, 313) + Checked(dlg, 314), 0);
    EXPECT_EQ(Checked(dlg, 316), 0);
    EXPECT_EQ(Checked(dlg, 317), 1);
    test::PressButton(dlg, IDOK);
  });
  EXPECT_EQ(appstate.nSpacing, 5);
  EXPECT_EQ(appstate.nColumns, 3);
}

TEST_F(LayoutDialog, RadioButtonsSetTheWorkingCopiesOnly) {
  int result = RunPage([](HWND dlg) {
    test::PressButton(dlg, 314);
    test::PressButton(dlg, 317);
    EXPECT_EQ(Checked(dlg, 314), 1);
    EXPECT_EQ(Checked(dlg, 312), 0);
    EXPECT_EQ(Checked(dlg, 317), 1);
    EXPECT_EQ(Checked(dlg, 316), 0);
    // The setting is read while the dialog is still open, to show that a press changes the working
    // copy and not the live value.
    EXPECT_EQ(appstate.nSpacing, 1);
    test::PressButton(dlg, IDCANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(appstate.nSpacing, 1);
  EXPECT_EQ(appstate.nColumns, 1);
}

TEST_F(LayoutDialog, AutoFeedChangesTheLiveSettingEvenOnCancel) {
  int result = RunPage([](HWND dlg) {
    // This box has no working copy: the press changes the setting at once, and Cancel does not put
    // it back.
    test::PressButton(dlg, 301);
    EXPECT_EQ(appstate.bFanfold, 0);
    EXPECT_EQ(Checked(dlg, 301), 0);
    test::PressButton(dlg, IDCANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(appstate.bFanfold, 0);
}

TEST_F(LayoutDialog, HeaderIsAWorkingCopyCommittedOnOk) {
  // The header setting before the dialog, whether its box is clicked, the button that closes, and
  // the setting expected afterwards.
  struct Case {
    const char *what;
    BOOL start;
    bool click;
    int close;
    BOOL header;
  };
  const Case cases[] = {
      {"checked and OK", FALSE, true, IDOK, TRUE},
      {"checked and Cancel", FALSE, true, IDCANCEL, FALSE},
      {"unchecked and OK", TRUE, true, IDOK, FALSE},
      {"untouched and OK", TRUE, false, IDOK, TRUE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    appstate.bHeader = c.start;
    RunPage([&](HWND dlg) {
      EXPECT_EQ(Checked(dlg, 302), c.start ? 1 : 0);
      if (c.click)
        test::PressButton(dlg, 302);
      // A click flips the box, so it is checked when start and click differ: off and clicked gives
      // 1, on and clicked 0, on and untouched 1.
      EXPECT_EQ(Checked(dlg, 302), c.start != c.click ? 1 : 0);
      EXPECT_EQ(appstate.bHeader, c.start) << "nothing is live before OK";
      test::PressButton(dlg, c.close);
    });
    EXPECT_EQ(appstate.bHeader, c.header);
  }
}

TEST_F(LayoutDialog, LineNumbersAreAWorkingCopyThatKeepsAStoredEveryNth) {
  // The stored number, how often the box is clicked, the closing button, the check mark before
  // closing and the number expected afterwards.
  struct Case {
    const char *what;
    int start;
    int clicks;
    int close;
    int checkedAfter;
    int numbers;
  };
  // A stored 5 survives as long as the box is left alone. Clearing the box makes it 0, and
  // checking it again gives 1, not the old 5. An untouched -3 shows as off but is stored
  // unchanged.
  const Case cases[] = {
      {"checked and OK", 0, 1, IDOK, 1, 1},
      {"checked and Cancel", 0, 1, IDCANCEL, 1, 0},
      {"every 5th untouched", 5, 0, IDOK, 1, 5},
      {"every 5th unchecked", 5, 1, IDOK, 0, 0},
      {"every 5th unchecked and checked again", 5, 2, IDOK, 1, 1},
      {"every line unchecked", 1, 1, IDOK, 0, 0},
      {"a negative value reads as off and stays", -3, 0, IDOK, 0, -3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    appstate.nNumbers = c.start;
    RunPage([&](HWND dlg) {
      // Any number above zero shows as checked; zero and negative numbers show as off.
      EXPECT_EQ(Checked(dlg, 305), c.start > 0 ? 1 : 0);
      for (int i = 0; i < c.clicks; ++i)
        test::PressButton(dlg, 305);
      EXPECT_EQ(Checked(dlg, 305), c.checkedAfter);
      EXPECT_EQ(appstate.nNumbers, c.start) << "nothing is live before OK";
      test::PressButton(dlg, c.close);
    });
    EXPECT_EQ(appstate.nNumbers, c.numbers);
  }
}

// The new boxes come after every older tab stop, so the older order stays.
TEST_F(LayoutDialog, TheTabOrderEndsWithHeaderAndLineNumbers) {
  // The first stop is listed again at the end, so the list also covers the wrap from the last stop
  // to the first.
  const int order[] = {316, 312, 326, 323, IDOK, 301, 306, 320, 308, IDCANCEL, 302, 305, 316};
  RunPage([&](HWND dlg) {
    // Each stop is compared before Tab moves on, and the bound leaves the repeated entry to the
    // check after the loop.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
      SCOPED_TRACE(order[i]);
      EXPECT_EQ(GetFocus(), GetDlgItem(dlg, order[i]));
      test::PressKey(dlg, VK_TAB);
    }
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 316));
    // The third argument holds Shift. The focus is on the first stop, so going back wraps to the
    // last one, 305.
    test::PressKey(dlg, VK_TAB, true);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 305)) << "Shift+Tab from the first stop";
    test::PressKey(dlg, VK_SPACE);
    EXPECT_EQ(Checked(dlg, 305), 1);
    test::PressKey(dlg, VK_TAB, true);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 302));
    test::PressKey(dlg, VK_SPACE);
    EXPECT_EQ(Checked(dlg, 302), 1);
    // The focus is on a check box here, not on OK, and Enter still has to commit both boxes.
    test::PressKey(dlg, VK_RETURN);
  });
  EXPECT_EQ(appstate.bHeader, TRUE);
  EXPECT_EQ(appstate.nNumbers, 1);
}

TEST_F(LayoutDialog, TheLineNumbersBoxSitsBelowTheMarginGroupsInsideTheDialog) {
  RunPage([](HWND dlg) {
    RECT box, bottom, ok, dialog;
    // GetWindowRect gives all four rectangles in screen coordinates, so they can be compared
    // directly.
    GetWindowRect(GetDlgItem(dlg, 305), &box);
    GetWindowRect(GetDlgItem(dlg, 334), &bottom);
    GetWindowRect(GetDlgItem(dlg, IDOK), &ok);
    GetWindowRect(dlg, &dialog);
    // The bottom edge of a rectangle is exclusive, so equal values mean that the two touch without
    // overlapping.
    EXPECT_GE(box.top, bottom.bottom) << "below the Bottom group";
    EXPECT_LE(box.right, ok.left) << "clear of OK";
    EXPECT_LE(box.bottom, dialog.bottom);
    EXPECT_GE(box.left, dialog.left);
    test::PressButton(dlg, IDCANCEL);
  });
}

TEST_F(LayoutDialog, TheCommandWritesAllTenKeysAfterOk) {
  // No column button stands for 3, so finding 3 in the file at the end shows that the stored value
  // was written and not one made up from the buttons.
  appstate.nColumns = 3;
  test::OnNextDialog([](HWND dlg) {
    TypeInto(dlg, 326, "200");
    test::PressButton(dlg, 302);
    test::PressButton(dlg, 305);
    test::PressButton(dlg, IDOK);
  });
  CmdLayout(0);
  std::string file = ProfilePath();
  // The default of -1 marks a key that is missing from the file, so it must not be a value the
  // dialog would store.
  EXPECT_EQ(GetPrivateProfileInt("Korvanel", "bottom", -1, file.c_str()), 200u);
  EXPECT_EQ(GetPrivateProfileInt("Korvanel", "header", -1, file.c_str()), 1u);
  EXPECT_EQ(GetPrivateProfileInt("Korvanel", "numbers", -1, file.c_str()), 1u);
  // Together with bottom, header and numbers these seven make ten keys. Here it matters just that
  // each one was written.
  for (const char *key : {"fanfold", "copies", "spacing", "column", "left", "right", "top"})
    EXPECT_NE(GetPrivateProfileInt("Korvanel", key, -1, file.c_str()), static_cast<UINT>(-1))
        << key;
  EXPECT_EQ(GetPrivateProfileInt("Korvanel", "column", -1, file.c_str()), 3u);
}

TEST_F(LayoutDialog, TheCommandWritesNothingOnCancel) {
  test::OnNextDialog([](HWND dlg) {
    // The feed box changes the live setting at once, so there is a changed value that could be
    // saved. Cancel must still leave no file behind.
    test::PressButton(dlg, 301);
    test::PressButton(dlg, IDCANCEL);
  });
  CmdLayout(0);
  EXPECT_FALSE(std::filesystem::exists(ProfilePath()));
}

TEST_F(LayoutDialog, ADialogThatCannotBeMadeWritesNothing) {
  // No script is set, as no dialog is expected to open. In the Windows API a failed DialogBox
  // gives -1, which is nonzero like the 1 for OK, so a test for nonzero alone would save the
  // settings.
  appstate.hInst = BareInstance();
  CmdLayout(0);
  EXPECT_FALSE(std::filesystem::exists(ProfilePath()));
}

TEST_F(LayoutDialog, EnterIsOkAndEscIsCancel) {
  int ok = RunPage([](HWND dlg) {
    TypeInto(dlg, 306, "42");
    test::PressKey(dlg, VK_RETURN);
  });
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(appstate.nLeft, 42);
  // The second dialog opens with the 42 stored by the first. The typed 7 is dropped by Esc, so 42
  // remains.
  int cancel = RunPage([](HWND dlg) {
    TypeInto(dlg, 306, "7");
    test::PressKey(dlg, VK_ESCAPE);
  });
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(appstate.nLeft, 42);
}

} // namespace
