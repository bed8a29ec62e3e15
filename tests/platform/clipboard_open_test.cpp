// Opening the clipboard and reading its text block, over the substitute.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/api.h"
#include "platform/testing/seams.h"
#include "platform/user/backend_clipboard.h"

namespace {

// Copies as many bytes as GlobalSize reports instead of stopping at a NUL, so tests see the
// terminator and the slack behind it. A block that cannot be locked gives an empty string.
std::string BlockBytes(HGLOBAL block) {
  const DWORD size = GlobalSize(block);
  const char *bytes = static_cast<const char *>(GlobalLock(block));
  std::string copy = bytes == nullptr ? std::string() : std::string(bytes, size);
  GlobalUnlock(block);
  return copy;
}

class ClipboardOpen : public ::testing::Test {
protected:
  void SetUp() override { test::UseSubstituteClipboard(true); }
  void TearDown() override { test::UseSubstituteClipboard(false); }
};

TEST_F(ClipboardOpen, OneOpenerAtATime) {
  EXPECT_FALSE(CloseClipboard()) << "nothing to close";
  ASSERT_TRUE(OpenClipboard(0));
  // The clipboard is held already, and a second open is refused even to the program that holds it.
  EXPECT_FALSE(OpenClipboard(0));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_TRUE(OpenClipboard(0));
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardOpen, HeldByAnotherProgramItCannotBeOpened) {
  test::HoldClipboardOpen(true);
  EXPECT_FALSE(OpenClipboard(0));
  test::HoldClipboardOpen(false);
  EXPECT_TRUE(OpenClipboard(0));
  CloseClipboard();
}

TEST_F(ClipboardOpen, ABogusWindowCannotOpenIt) {
  // A window handle other than 0 has to name a window; 0 opens the clipboard for no window in
  // particular.
  EXPECT_FALSE(OpenClipboard(0xBEEF));
  EXPECT_TRUE(OpenClipboard(0)) << "the refusal left it closed";
  CloseClipboard();
}

TEST_F(ClipboardOpen, TextIsAvailableOnlyWhenTheClipboardHoldsText) {
  struct Case {
    const char *name;
    // A plain function pointer, which the lambdas below fit because they capture nothing.
    void (*fill)();
    BOOL text;
  };
  const Case cases[] = {
      {"text", [] { test::SetClipboardBytes(std::string("abc\0", 4)); }, TRUE},
      {"an image", [] { test::SetClipboardNonText(); }, FALSE},
      {"nothing", [] { test::ClearClipboard(); }, FALSE},
  };
  for (const Case &cs : cases) {
    SCOPED_TRACE(cs.name);
    cs.fill();
    EXPECT_EQ(IsClipboardFormatAvailable(CF_TEXT), cs.text) << "no open needed";
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_EQ(GetClipboardData(CF_TEXT) != 0, cs.text != FALSE);
    CloseClipboard();
  }
  test::SetClipboardBytes("abc");
  // There is text on the clipboard here, so the refusal is down to the format alone.
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT + 1));
}

TEST_F(ClipboardOpen, TheBlockHoldsTheBytesWithTheirSlackAndExactSize) {
  // Five bytes and 27 of slack make 32. The comparison below splits them as 4 characters and 28
  // NULs: the text's own NUL and the slack.
  test::SetClipboardBytes(std::string("Hi\r\n\0", 5), 27);
  ASSERT_TRUE(OpenClipboard(0));
  HGLOBAL block = GetClipboardData(CF_TEXT);
  ASSERT_NE(block, 0u);
  EXPECT_EQ(GlobalSize(block), 32u);
  EXPECT_EQ(BlockBytes(block), std::string("Hi\r\n", 4) + std::string(28, '\0'));
  // Asking twice must not make a second block.
  EXPECT_EQ(GetClipboardData(CF_TEXT), block) << "the same block while it is open";
  CloseClipboard();
}

TEST_F(ClipboardOpen, ReadingNeedsAnOpenClipboardAndTheTextFormat) {
  test::SetClipboardBytes("abc");
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
  ASSERT_TRUE(OpenClipboard(0));
  EXPECT_EQ(GetClipboardData(CF_TEXT + 1), 0u);
  CloseClipboard();
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
}

TEST_F(ClipboardOpen, ABlockThatCannotBeMadeIsNoBlock) {
  // The failure has to be set up before the text is read. Availability needs no block and stays
  // TRUE, so a caller must still check the handle it gets.
  test::FailAllocations(1);
  test::SetClipboardBytes("abc");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(0));
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
  CloseClipboard();
}

// A desktop's text as Paste and capture get it: its NULs as spaces, one NUL
// after it, and nothing above the bound that capture reads to.
TEST(ClipboardTextBlock, HoldsTheTextAndItsNulUpToTheBound) {
  using win::internal::CLIPBOARD_TEXT_LIMIT;
  using win::internal::MakeTextBlock;
  // A NUL inside the text and one at its end both become spaces: the 4 bytes "a\0b\0" give 5, "a b
  // " and a new NUL. Empty text still gives a block, of one NUL.
  const struct {
    std::string text;
    std::string block;
  } cases[] = {
      {"plain", std::string("plain\0", 6)},
      {std::string("a\0b\0", 4), std::string("a b \0", 5)},
      {"", std::string(1, '\0')},
  };
  for (const auto &c : cases) {
    HGLOBAL block = MakeTextBlock(c.text);
    ASSERT_NE(block, 0u);
    EXPECT_EQ(BlockBytes(block), c.block);
    // These blocks did not come from the clipboard, so the test frees them itself.
    GlobalFree(block);
  }
  // One byte over the limit gives no block at all rather than a shortened text.
  const std::string tooLarge(CLIPBOARD_TEXT_LIMIT + 1, 'x');
  EXPECT_EQ(MakeTextBlock(tooLarge), 0u);
}

// A print pass locks the text and keeps reading while the clipboard changes
// under it: what it locked stays readable until it unlocks.
TEST_F(ClipboardOpen, AReaderKeepsItsLockedBytesWhenTheTextChanges) {
  test::SetClipboardBytes("first text");
  ASSERT_TRUE(OpenClipboard(0));
  HGLOBAL block = GetClipboardData(CF_TEXT);
  // Locked before the clipboard is closed; the lock is what keeps the bytes once the text is
  // replaced.
  const char *locked = static_cast<const char *>(GlobalLock(block));
  ASSERT_NE(locked, nullptr);
  CloseClipboard();
  test::SetClipboardBytes("second");
  EXPECT_EQ(std::string(locked, 10), "first text");
  GlobalUnlock(block);
  EXPECT_EQ(GlobalSize(block), 0u) << "the old block is gone once unlocked";
}

} // namespace
