// Loading a file in place of the current text, the step that Open, a drop
// and the command line share.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/global_block.h"
#include "tests/support/temp_folder.h"
#include "text/replace_text.h"

namespace {

class ReplaceText : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = appstate;
    appstate = APPSTATE{};
    // Pasted text, and the name of the file opened before it.
    pasted_ = Block(std::string("pasted\0\0", 8));
    appstate.hText = pasted_;
    appstate.bClipText = TRUE;
    lstrcpy(appstate.szFileName, "earlier.txt");
  }
  void TearDown() override {
    if (appstate.hText != 0)
      GlobalFree(appstate.hText);
    appstate = saved_;
  }

  TempFolder folder_;
  HGLOBAL pasted_ = 0;
  APPSTATE saved_{};
};

// With no window (printing from the command line) nothing is said on stderr,
// where each printed file gets a line of its own.
TEST_F(ReplaceText, AFileTakesThePlaceOfTheTextAndOfItsClipboardName) {
  std::string path = folder_.Write("a.txt", "first\nsecond\n");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ReplaceTextFromFile(0, path.c_str()));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(GlobalSize(pasted_), 0u) << "the old text is released";
  EXPECT_NE(appstate.hText, pasted_);
  EXPECT_EQ(Bytes(appstate.hText), std::string("first\0second\0\0", 14));
  EXPECT_FALSE(appstate.bClipText);
  EXPECT_STREQ(appstate.szFileName, "earlier.txt") << "the name is the caller's";
}

struct Unreadable {
  const char *what;
  const char *name; // under the folder
  DWORD reason;
};

TEST_F(ReplaceText, AFileThatCannotBeReadKeepsTheTextAndGivesTheReason) {
  const Unreadable cases[] = {
      {"missing", "gone.txt", ENOENT},
      {"a folder", "", EISDIR},
      {"under a file", "a.txt/b.txt", ENOTDIR},
  };
  folder_.Write("a.txt", "a");
  for (const Unreadable &c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(12345);
    EXPECT_FALSE(ReplaceTextFromFile(0, folder_.File(c.name).c_str()));
    EXPECT_EQ(GetLastError(), c.reason);
    EXPECT_EQ(appstate.hText, pasted_);
    EXPECT_EQ(Bytes(pasted_), std::string("pasted\0\0", 8));
    EXPECT_TRUE(appstate.bClipText) << "the text is still the pasted one";
    EXPECT_STREQ(appstate.szFileName, "earlier.txt");
  }
}

} // namespace
