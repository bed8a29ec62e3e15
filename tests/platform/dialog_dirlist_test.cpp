// DlgDirList and DlgDirSelect over a folder of the test's own.
#include <algorithm>
#include <fstream>

#include "tests/platform/dialog_fixture.h"

namespace {

// Each test starts in a fresh work folder that holds four files and sub/deeper. It opens the
// GETFILE template through InDialog and calls DlgDirList and DlgDirSelect itself, with list box
// 101 and, where the path matters, text item 103. Both functions work on the process's current
// directory, which a test may leave changed because the fixture's TearDown restores it.
class DirList : public DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // The names cover the filter: README.TXT differs in case, image.png has another extension, and
    // .hidden.txt ends in .txt yet is missing from the list the first test expects.
    for (const char *name : {"notes.txt", "README.TXT", "image.png", ".hidden.txt"})
      std::ofstream(WorkPath(name)) << "x";
    // This makes sub and deeper together and has to precede the next line, since an ofstream does
    // not create folders.
    std::filesystem::create_directories(WorkPath("sub/deeper"));
    std::ofstream(WorkPath("sub/inner.txt")) << "y";
  }

  // Runs the Open dialog's template with a procedure that does nothing.
  void InDialog(std::function<void(HWND)> body) {
    // Without this flag, a dialog that never opened would skip every check in the body and the
    // test would still pass.
    bool ran = false;
    // The callback is registered before DialogBox because it runs inside that call. DialogBox
    // returns only after the dialog has ended, so capturing locals by reference is sound.
    test::OnNextDialog([&](HWND dlg) {
      ran = true;
      body(dlg);
      // The do-nothing procedure never ends the dialog, so this call is what lets DialogBox
      // return.
      EndDialog(dlg, 1);
    });
    DialogBox(appstate.hInst, "GETFILE", 0, [](HWND, UINT, WPARAM, LPARAM) { return FALSE; });
    EXPECT_TRUE(ran) << "the dialog did not come up";
  }

  // What DlgDirSelect gives for the entry, and whether it names a directory.
  static std::pair<std::string, BOOL> Select(HWND dlg, const std::string &entry) {
    // The starting text shows whether DlgDirSelect wrote anything: it survives when there is no
    // selection.
    char out[64] = "unchanged";
    // ListFind gives -1 for an absent entry, and LB_SETCURSEL with -1 clears the selection, so an
    // unknown name tests the case of nothing selected.
    SendDlgItemMessage(dlg, 101, LB_SETCURSEL, static_cast<WPARAM>(ListFind(dlg, 101, entry)), 0);
    BOOL directory = DlgDirSelect(dlg, out, 101);
    return {out, directory};
  }

  // Rows are read by index, so a comparison with the result checks the order of the list as well
  // as its contents.
  static std::vector<std::string> Entries(HWND dlg) {
    std::vector<std::string> out;
    int n = static_cast<int>(SendDlgItemMessage(dlg, 101, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; i++)
      out.push_back(ListEntry(dlg, 101, i));
    return out;
  }
};

TEST_F(DirList, ListsMatchingFilesWithoutRegardToCaseAndEverySubdirectory) {
  InDialog([](HWND dlg) {
    // The path goes in as a writable array, not a literal, because DlgDirList may change it in
    // place.
    char pathSpec[] = "*.TXT";
    EXPECT_TRUE(DlgDirList(dlg, pathSpec, 101, 103, DDL_DRIVES | DDL_DIRECTORY));
    // The pattern *.TXT picks both notes.txt and README.TXT, while [sub] and [..] appear without
    // matching it. DDL_DRIVES adds no entry of its own.
    EXPECT_EQ(Entries(dlg), (std::vector<std::string>{"[..]", "[sub]", "notes.txt", "README.TXT"}));
    EXPECT_EQ(ItemText(dlg, 103), std::filesystem::current_path().string());
  });
}

TEST_F(DirList, ADirectoryNamedInThePathBecomesCurrent) {
  std::string work = std::filesystem::current_path().string();
  for (const char *given : {"sub", "sub/", "sub/*.txt"}) {
    // The round before left the process in sub, where a second "sub" would not be found, so each
    // round starts again from the work folder.
    std::filesystem::current_path(work);
    InDialog([&](HWND dlg) {
      char pathSpec[64];
      lstrcpy(pathSpec, given);
      EXPECT_TRUE(DlgDirList(dlg, pathSpec, 101, 103, DDL_DIRECTORY)) << given;
      EXPECT_EQ(std::filesystem::current_path().string(), work + "/sub") << given;
      EXPECT_EQ(ItemText(dlg, 103), work + "/sub") << given;
      std::vector<std::string> entries = Entries(dlg);
      // inner.txt has to show up for "sub" and "sub/" too, so a path without a pattern still lists
      // the files.
      EXPECT_NE(std::find(entries.begin(), entries.end(), "inner.txt"), entries.end()) << given;
      EXPECT_NE(std::find(entries.begin(), entries.end(), "[deeper]"), entries.end()) << given;
      // Whatever is written back must not be longer than what was given, so a buffer that held the
      // caller's text is large enough for the result.
      EXPECT_LE(std::string(pathSpec).size(), std::string(given).size());
    });
  }
}

// '\' is an ordinary character of a name: a directory and files named with
// one are listed, entered and selected as they are, and "sub\\" is no way
// into sub.
TEST_F(DirList, ABackslashIsPartOfANameNeverASeparator) {
  std::string work = std::filesystem::current_path().string();
  // The literal spells d\e, a single folder with a three-character name, not an e inside a d.
  std::filesystem::create_directories(WorkPath("d\\e"));
  std::ofstream(WorkPath("d\\e/in.txt")) << "z";
  std::ofstream(WorkPath("c\\d.txt")) << "c";
  InDialog([&](HWND dlg) {
    char pattern[] = "c\\d*";
    EXPECT_TRUE(DlgDirList(dlg, pattern, 101, 0, DDL_DIRECTORY));
    EXPECT_GE(ListFind(dlg, 101, "c\\d.txt"), 0) << "the pattern matches the name as it is";
    EXPECT_EQ(Select(dlg, "c\\d.txt"), std::make_pair(std::string("c\\d.txt"), FALSE));
    auto [directory, isDirectory] = Select(dlg, "[d\\e]");
    // For a folder the brackets are dropped and a slash is added, so [d\e] comes back as d\e/.
    EXPECT_EQ(directory, "d\\e/");
    EXPECT_TRUE(isDirectory);
    char chosen[64];
    // The selected text goes straight back into DlgDirList, the round trip a user makes by opening
    // a folder from the list.
    lstrcpy(chosen, directory.c_str());
    EXPECT_TRUE(DlgDirList(dlg, chosen, 101, 103, DDL_DIRECTORY));
    EXPECT_EQ(ItemText(dlg, 103), work + "/d\\e");
    EXPECT_GE(ListFind(dlg, 101, "in.txt"), 0);
  });
  // The first dialog moved into d\e. Going back puts sub within reach again, so staying in the
  // work folder really shows that "sub\" did not lead there.
  std::filesystem::current_path(work);
  InDialog([&](HWND dlg) {
    char folder[] = "sub\\";
    DlgDirList(dlg, folder, 101, 103, DDL_DIRECTORY);
    EXPECT_EQ(std::filesystem::current_path().string(), work);
  });
}

TEST_F(DirList, TheRootHasNoParentEntry) {
  InDialog([](HWND dlg) {
    char pathSpec[] = "/";
    EXPECT_TRUE(DlgDirList(dlg, pathSpec, 101, 0, DDL_DIRECTORY));
    std::vector<std::string> entries = Entries(dlg);
    EXPECT_EQ(std::find(entries.begin(), entries.end(), "[..]"), entries.end());
  });
}

TEST_F(DirList, ADirectoryThatCannotBeEnteredListsNothing) {
  InDialog([](HWND dlg) {
    // SetUp makes no folder called missing, so the part before the slash cannot be entered.
    char pathSpec[] = "missing/*.txt";
    SendDlgItemMessage(dlg, 101, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("old"));
    EXPECT_FALSE(DlgDirList(dlg, pathSpec, 101, 0, DDL_DIRECTORY));
  });
}

TEST_F(DirList, SelectGivesAFileOrADirectoryAsAPath) {
  InDialog([](HWND dlg) {
    char pathSpec[] = "*.txt";
    DlgDirList(dlg, pathSpec, 101, 0, DDL_DIRECTORY);
    using Result = std::pair<std::string, BOOL>;
    EXPECT_EQ(Select(dlg, "no such entry"), Result("unchanged", FALSE));
    EXPECT_EQ(Select(dlg, "notes.txt"), Result("notes.txt", FALSE));
    EXPECT_EQ(Select(dlg, "[sub]"), Result("sub/", TRUE));
    EXPECT_EQ(Select(dlg, "[..]"), Result("../", TRUE));
  });
}

// Brackets mark a folder in the list, but a file may be named with them: the
// list knows which entry is which, so a file "[b]" opens as that file, the
// folder "b" beside it is entered, and so is a folder "[c]".
TEST_F(DirList, AFileNamedLikeAFolderIsAFile) {
  std::ofstream(WorkPath("[b]")) << "file";
  std::filesystem::create_directories(WorkPath("b"));
  std::filesystem::create_directories(WorkPath("[c]"));
  // This file's name reads exactly like the entry for the parent folder, so the list holds two
  // rows with the same text.
  std::ofstream(WorkPath("[..]")) << "file";
  InDialog([](HWND dlg) {
    char pathSpec[] = "*";
    // A failed ASSERT returns from this lambda only, and InDialog still ends the dialog.
    ASSERT_TRUE(DlgDirList(dlg, pathSpec, 101, 0, DDL_DIRECTORY));
    using Result = std::pair<std::string, BOOL>;
    std::vector<Result> got;
    int n = static_cast<int>(SendDlgItemMessage(dlg, 101, LB_GETCOUNT, 0, 0));
    // Rows are selected by index here because ListFind, and so Select, stops at the first match
    // and could never reach the second "[b]" or "[..]".
    for (int i = 0; i < n; i++) {
      const std::string entry = ListEntry(dlg, 101, i);
      // Three texts stand for five rows: "[b]" and "[..]" each occur once as a file and once as a
      // folder, and the folder "[c]" shows as "[[c]]".
      if (entry != "[b]" && entry != "[[c]]" && entry != "[..]")
        continue;
      char out[64] = "unchanged";
      SendDlgItemMessage(dlg, 101, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      BOOL directory = DlgDirSelect(dlg, out, 101);
      got.emplace_back(out, directory);
    }
    // Sorting keeps the test independent of which of two equal rows comes first.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got,
              (std::vector<Result>{
                  {"../", TRUE}, {"[..]", FALSE}, {"[b]", FALSE}, {"[c]/", TRUE}, {"b/", TRUE}}));
  });
}

// A list that DlgDirList did not fill holds no folders.
TEST_F(DirList, EntriesAddedByHandAreFiles) {
  InDialog([](HWND dlg) {
    SendDlgItemMessage(dlg, 101, LB_RESETCONTENT, 0, 0);
    // The text looks like a folder entry and a folder sub does exist, yet the result is the plain
    // text with its brackets. Neither the spelling nor the disk decides what counts as a folder.
    SendDlgItemMessage(dlg, 101, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[sub]"));
    SendDlgItemMessage(dlg, 101, LB_SETCURSEL, 0, 0);
    char out[64] = "unchanged";
    EXPECT_FALSE(DlgDirSelect(dlg, out, 101));
    EXPECT_STREQ(out, "[sub]");
  });
}

} // namespace
