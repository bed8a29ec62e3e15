// The Open command and its dialog: directories by double-click, files that
// cannot be opened, Cancel, and the pattern's length.
#include <fstream>

#include "tests/platform/dialog_fixture.h"

namespace {

// Each test queues handlers with test::OnNextDialog, one for each dialog it expects, then calls
// CmdOpen(0), which runs them in turn, and last checks what is left in appstate. The handlers have
// to be queued before the call. Entering a directory, or failing to open a file, shows a further
// dialog and so takes a further handler. All tests start from top.txt and sub/inner.txt in the
// work folder; in the dialog, 101 is the list, 102 the pattern and 103 the directory.
class OpenDialog : public DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    std::ofstream(WorkPath("top.txt")) << "top text";
    std::filesystem::create_directories(WorkPath("sub"));
    std::ofstream(WorkPath("sub/inner.txt")) << "inner text";
    // Read back from the system, since the directory shown in the dialog is compared with this
    // exact spelling.
    work = std::filesystem::current_path().string();
  }

  // The string ends at the block's first NUL. The store ends its lines with NULs, so only a first
  // line would be compared; the files here hold a single line for that reason.
  static std::string TextOf(HGLOBAL h) {
    auto *p = static_cast<const char *>(GlobalLock(h));
    std::string text = p ? std::string(p) : std::string();
    GlobalUnlock(h);
    return text;
  }

  static bool Listed(HWND dlg, const std::string &entry) { return ListFind(dlg, 101, entry) >= 0; }

  std::string work;
};

TEST_F(OpenDialog, OpensInTheCurrentDirectoryWithTheTextFiles) {
  test::OnNextDialog([&](HWND dlg) {
    EXPECT_EQ(ItemText(dlg, 103), work);
    EXPECT_EQ(ItemText(dlg, 102), "*.TXT");
    EXPECT_TRUE(Listed(dlg, "top.txt"));
    EXPECT_TRUE(Listed(dlg, "[sub]"));
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 101));
    test::PressButton(dlg, IDCANCEL);
  });
  CmdOpen(0);
  EXPECT_EQ(appstate.hText, 0u);
}

TEST_F(OpenDialog, DoubleClickingADirectoryOpensTheDialogInsideIt) {
  test::OnNextDialog(
      [](HWND dlg) { test::DoubleClickListItem(dlg, 101, ListFind(dlg, 101, "[sub]")); });
  test::OnNextDialog([&](HWND dlg) {
    EXPECT_EQ(ItemText(dlg, 103), work + "/sub");
    EXPECT_EQ(ItemText(dlg, 102), "*.TXT");
    ASSERT_TRUE(Listed(dlg, "inner.txt"));
    test::DoubleClickListItem(dlg, 101, ListFind(dlg, 101, "inner.txt"));
  });
  CmdOpen(0);
  ASSERT_NE(appstate.hText, 0u);
  EXPECT_EQ(TextOf(appstate.hText), "inner text");
  // Only the bare name is kept; the current directory, now sub, supplies the rest of the path.
  EXPECT_STREQ(appstate.szFileName, "inner.txt");
  EXPECT_EQ(std::filesystem::current_path().string(), work + "/sub");
}

// A listed name is opened byte for byte: '\' in it is part of the name, so
// "b\\..\\x.txt" is that file (not x.txt), and "c\\d.txt" opens at all.
TEST_F(OpenDialog, ANameWithBackslashesOpensThatVeryFile) {
  // With folder b present, a '\' taken for a separator would lead from "b\\..\\x.txt" to x.txt,
  // and the text "x itself" would give the mistake away.
  std::filesystem::create_directories(WorkPath("b"));
  std::ofstream(WorkPath("x.txt")) << "x itself";
  struct {
    const char *name;
    const char *text;
  } cases[] = {
      {"b\\..\\x.txt", "the file named b\\..\\x.txt"},
      {"c\\d.txt", "c backslash d"},
  };
  for (const auto &c : cases)
    std::ofstream(WorkPath(c.name)) << c.text;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    test::OnNextDialog([&](HWND dlg) {
      // A failed ASSERT here leaves only the handler, not the test, so the checks after CmdOpen
      // still run.
      ASSERT_TRUE(Listed(dlg, c.name));
      test::DoubleClickListItem(dlg, 101, ListFind(dlg, 101, c.name));
    });
    // Should the file not open, the dialog comes back: it ends there.
    test::OnNextDialog([](HWND dlg) { test::PressButton(dlg, IDCANCEL); });
    CmdOpen(0);
    // When the file opens at once, the Cancel handler is still queued and would answer the next
    // case's first dialog.
    test::ClearDialogScripts();
    ASSERT_NE(appstate.hText, 0u);
    EXPECT_STREQ(appstate.szFileName, c.name);
    EXPECT_EQ(TextOf(appstate.hText), c.text);
  }
}

TEST_F(OpenDialog, TheParentEntryGoesUp) {
  std::filesystem::current_path(work + "/sub");
  test::OnNextDialog(
      [](HWND dlg) { test::DoubleClickListItem(dlg, 101, ListFind(dlg, 101, "[..]")); });
  test::OnNextDialog([&](HWND dlg) {
    EXPECT_EQ(ItemText(dlg, 103), work);
    SendDlgItemMessage(dlg, 101, LB_SETCURSEL, ListFind(dlg, 101, "top.txt"), 0);
    test::PressButton(dlg, IDOK);
  });
  CmdOpen(0);
  EXPECT_EQ(TextOf(appstate.hText), "top text");
}

TEST_F(OpenDialog, AFileThatCannotBeOpenedBringsTheDialogBack) {
  int shown = 0;
  test::OnNextDialog([&](HWND dlg) {
    shown++;
    SendDlgItemMessage(dlg, 101, LB_SETCURSEL, ListFind(dlg, 101, "top.txt"), 0);
    // The file goes after the list was filled, so its name can still be selected but no longer
    // opened.
    std::filesystem::remove("top.txt");
    test::PressButton(dlg, IDOK);
  });
  test::OnNextDialog([&](HWND dlg) {
    shown++;
    EXPECT_FALSE(Listed(dlg, "top.txt"));
    test::PressButton(dlg, IDCANCEL);
  });
  CmdOpen(0);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(appstate.hText, 0u);
  EXPECT_TRUE(test::TakeMessageBoxes().empty());
}

TEST_F(OpenDialog, CancelKeepsTheTextAndItsName) {
  test::OnNextDialog(
      [](HWND dlg) { test::DoubleClickListItem(dlg, 101, ListFind(dlg, 101, "top.txt")); });
  CmdOpen(0);
  HGLOBAL loaded = appstate.hText;
  ASSERT_NE(loaded, 0u);
  test::OnNextDialog(
      [](HWND dlg) { test::DoubleClickListItem(dlg, 101, ListFind(dlg, 101, "[sub]")); });
  test::OnNextDialog([](HWND dlg) { test::PressKey(dlg, VK_ESCAPE); });
  CmdOpen(0);
  // The same handle, not just equal text, shows that nothing was reloaded although the user had
  // moved into sub.
  EXPECT_EQ(appstate.hText, loaded);
  EXPECT_EQ(TextOf(appstate.hText), "top text");
  EXPECT_STREQ(appstate.szFileName, "top.txt");
}

TEST_F(OpenDialog, SelectWithNoSelectionTriesTheNameItHas) {
  lstrcpy(appstate.szFileName, "top.txt");
  test::OnNextDialog([](HWND dlg) {
    // An index of -1 clears the list's selection, which leaves the name set in appstate above as
    // the one to open.
    SendDlgItemMessage(dlg, 101, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    test::PressButton(dlg, IDOK);
  });
  CmdOpen(0);
  EXPECT_EQ(TextOf(appstate.hText), "top text");
}

TEST_F(OpenDialog, EachKeystrokeRelistsAndOnlyTwentyTwoCharactersCount) {
  // This name has 22 letters, a to v. Typing 26 leaves 24 in the box, and both those 24 and the
  // later 23 still find the file because only the first 22 count; 21 letters are a different name
  // and find nothing.
  std::ofstream(WorkPath("abcdefghijklmnopqrstuv")) << "22";
  test::OnNextDialog([](HWND dlg) {
    TypeInto(dlg, 102, "*.q");
    EXPECT_FALSE(Listed(dlg, "top.txt")) << "relisted as typed";
    EXPECT_TRUE(Listed(dlg, "[sub]"));
    TypeInto(dlg, 102, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(ItemText(dlg, 102), "abcdefghijklmnopqrstuvwx") << "24 characters can be typed";
    EXPECT_TRUE(Listed(dlg, "abcdefghijklmnopqrstuv"));
    TypeInto(dlg, 102, "abcdefghijklmnopqrstuvw");
    EXPECT_TRUE(Listed(dlg, "abcdefghijklmnopqrstuv"));
    TypeInto(dlg, 102, "abcdefghijklmnopqrstu");
    EXPECT_FALSE(Listed(dlg, "abcdefghijklmnopqrstuv"));
    test::PressButton(dlg, IDCANCEL);
  });
  CmdOpen(0);
}

TEST_F(OpenDialog, TypingTheFirstLettersAndEnterLoadsAFile) {
  test::OnNextDialog([](HWND dlg) {
    // The list has the focus when the dialog opens, so the letters move its selection to top.txt.
    test::TypeText(dlg, "to");
    test::PressKey(dlg, VK_RETURN);
  });
  CmdOpen(0);
  EXPECT_EQ(TextOf(appstate.hText), "top text");
}

TEST_F(OpenDialog, ADialogThatCannotBeMadeEndsTheCommand) {
  // No handler is queued, as no dialog should appear; the name is set beforehand to show that the
  // failed command leaves it alone.
  appstate.hInst = BareInstance();
  lstrcpy(appstate.szFileName, "top.txt");
  CmdOpen(0);
  EXPECT_EQ(appstate.hText, 0u);
  EXPECT_STREQ(appstate.szFileName, "top.txt");
}

} // namespace
