// Files dropped on the main window: the first opens as Open would open it,
// and one that cannot be read keeps the text and its name, and says why.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/shell_seams.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/test_env.h"
#include "text/dropped_file.h"

namespace {

namespace fs = std::filesystem;

class DroppedFile : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    started = fs::current_path();
    // Tests run side by side: each has a folder of its own.
    folder = fs::path(::testing::TempDir()) / ("korvanel-drop " + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    ASSERT_NE(StartMainWindow(), 0u);
    handles = win::test::OpenDropHandles();
  }
  void TearDown() override {
    EXPECT_EQ(win::test::OpenDropHandles(), handles) << "every drop is finished";
    fs::current_path(started);
    fs::remove_all(folder);
    ShellTest::TearDown();
  }

  std::string Write(const std::string &name, const std::string &text) {
    const fs::path path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  static std::string Uri(const std::string &path) {
    std::string uri = "file://";
    for (unsigned char c : path) {
      static const char hex[] = "0123456789ABCDEF";
      if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_')
        uri += static_cast<char>(c);
      else
        uri += {'%', hex[c >> 4], hex[c & 15]};
    }
    return uri + "\r\n";
  }
  void Drop(const std::string &uriList) {
    ASSERT_TRUE(win::test::DropUriList(hwnd, uriList));
    RunLoop();
  }
  static std::string Text() {
    if (appstate.hText == 0)
      return "(none)";
    auto *p = static_cast<const char *>(GlobalLock(appstate.hText));
    std::string text(p);
    GlobalUnlock(appstate.hText);
    return text;
  }
  // The text and name that a failed drop must leave as they were.
  void LoadEarlierFile() {
    Drop(Uri(Write("earlier.txt", "earlier text")));
    ASSERT_STREQ(appstate.szFileName, "earlier.txt");
    fs::current_path(started);
    win::test::TakeBeeps();
  }

  fs::path started, folder;
  std::size_t handles = 0;
};

TEST_F(DroppedFile, OpensAsOpenWouldWithItsFolderCurrent) {
  Drop(Uri(Write("my notes \xC3\xA9.txt", "dropped text")));
  EXPECT_EQ(Text(), "dropped text");
  EXPECT_STREQ(appstate.szFileName, "my notes \xC3\xA9.txt");
  EXPECT_EQ(fs::current_path(), folder);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(win::test::TakeBeeps().empty());
}

TEST_F(DroppedFile, OfSeveralFilesTheFirstOpens) {
  const std::string first = Write("first.txt", "first"), second = Write("second.txt", "second");
  Drop(Uri(first) + Uri(second));
  EXPECT_EQ(Text(), "first");
  EXPECT_STREQ(appstate.szFileName, "first.txt");
}

TEST_F(DroppedFile, AFileAtTheRootKeepsItsBareName) {
  // "/" as the folder: the name after it is still bare.
  if (!fs::exists("/etc/hostname"))
    CANNOT_RUN_HERE("no /etc/hostname");
  Drop(Uri("/etc/hostname"));
  EXPECT_STREQ(appstate.szFileName, "hostname");
  EXPECT_EQ(fs::current_path(), fs::path("/etc"));
}

struct Unreadable {
  const char *what;
  std::string name; // under the folder; empty for a name too long to hold
  const char *reason;
};

void PrintTo(const Unreadable &c, std::ostream *os) {
  *os << c.what;
}

class DroppedUnreadable : public DroppedFile, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(DroppedUnreadable, KeepsTheTextAndNameAndSaysWhy) {
  LoadEarlierFile();
  const Unreadable &c = GetParam();
  const std::string path =
      c.name.empty() ? "/" + std::string(FILENAME_BYTES, 'n') : (folder / c.name).string();
  win::test::AnswerNextMessageBox(IDOK);
  Drop(Uri(path));
  EXPECT_EQ(Text(), "earlier text");
  EXPECT_STREQ(appstate.szFileName, "earlier.txt");
  EXPECT_EQ(fs::current_path(), started) << "the folder is not entered";
  const std::string named = c.name.empty() ? "" : "\r\n" + path;
  EXPECT_EQ(Boxes(), (std::vector<std::pair<std::string, std::string>>{
                         {"Korvanel", "Cannot open the file" + named + "\r\n" + c.reason}}));
  EXPECT_EQ(win::test::TakeBeeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
}

INSTANTIATE_TEST_SUITE_P(Cases, DroppedUnreadable,
                         ::testing::Values(Unreadable{"missing", "gone.txt",
                                                      "No such file or directory"},
                                           Unreadable{"folder", "sub", "Is a directory"},
                                           Unreadable{"too long", "", "File name too long"}),
                         [](const ::testing::TestParamInfo<Unreadable> &info) {
                           std::string name = info.param.what;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// A name from the command line that szFileName could not hold is refused, as
// one dropped is: the text and name stay, and the box shows the name as far
// as the program holds names, then "...". One that fits goes on to be opened.
TEST_F(DroppedFile, ANameLongerThanTheProgramHoldsIsRefusedAndShownCut) {
  // Folders of 200 bytes each, so that only the whole path is too long.
  auto pathOf = [](std::size_t length) {
    std::string path;
    while (path.size() < length)
      path += "/" + std::string(200, 'n');
    return path.substr(0, length);
  };
  struct Case {
    std::size_t length;
    const char *reason;
    bool cut;
  } cases[] = {
      {4608, "File name too long", true},
      {FILENAME_BYTES, "File name too long", true},
      {FILENAME_BYTES - 1, "No such file or directory", false},
  };
  LoadEarlierFile();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.length);
    const std::string path = pathOf(c.length);
    win::test::AnswerNextMessageBox(IDOK);
    EXPECT_FALSE(OpenFileByName(hwnd, path.c_str()));
    EXPECT_EQ(Text(), "earlier text");
    EXPECT_STREQ(appstate.szFileName, "earlier.txt");
    const std::string shown = c.cut ? path.substr(0, FILENAME_BYTES - 1) + "..." : path;
    EXPECT_EQ(Boxes(), (std::vector<std::pair<std::string, std::string>>{
                           {"Korvanel", "Cannot open the file\r\n" + shown + "\r\n" + c.reason}}));
  }
}

} // namespace
