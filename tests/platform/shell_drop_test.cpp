// Dropped files: a window that asks for them gets WM_DROPFILES with a handle
// that lists the names byte for byte and the point, until DragFinish.
#include <string>

#include "platform/testing/shell_seams.h"
#include "tests/platform/user_fixture.h"

namespace {

using usertest::UserTest;

// The names and points travel in handles that the recording window stores as the wParam of each
// WM_DROPFILES. Nothing is removed from the record when it is read, so Drops returns the same
// handles again until seen is cleared.
class ShellDrop : public UserTest {
protected:
  // The handles of the WM_DROPFILES the window got.
  static std::vector<HDROP> Drops() {
    // The drop posts its message, so the queue must be emptied before the record is read.
    test::PumpMessages();
    std::vector<HDROP> drops;
    for (const MSG &m : Seen(WM_DROPFILES))
      drops.push_back(static_cast<HDROP>(m.wParam));
    return drops;
  }
  static std::string Name(HDROP drop, UINT index) {
    // A null buffer asks for the length without the NUL. The second call passes one more than
    // that, for the NUL, and must report the same length.
    std::string name(DragQueryFile(drop, index, nullptr, 0), '\0');
    EXPECT_EQ(DragQueryFile(drop, index, name.data(), static_cast<UINT>(name.size() + 1)),
              name.size());
    return name;
  }
  void TearDown() override {
    // Must come before UserTest::TearDown, which clears the record that holds the handles. A
    // handle the test has already finished is refused without harm.
    for (HDROP drop : Drops())
      DragFinish(drop);
    UserTest::TearDown();
  }
};

TEST_F(ShellDrop, AWindowThatAsksGetsTheNamesAndThePoint) {
  HWND hwnd = MakeWindow();
  DragAcceptFiles(hwnd, TRUE);
  // The web address in the middle is skipped and leaves no gap, so the second file has index 1.
  // The escapes %20, %E9 and %5C become a space, the single byte E9 and a backslash.
  ASSERT_TRUE(test::DropUriList(hwnd,
                                "file:///tmp/one%20two.txt\r\nhttps://example.org/x\r\n"
                                "file:///tmp/caf%E9%5C.txt\r\n",
                                {40, 30}));
  const std::vector<HDROP> drops = Drops();
  ASSERT_EQ(drops.size(), 1u);
  HDROP drop = drops[0];
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  EXPECT_EQ(Name(drop, 0), "/tmp/one two.txt");
  EXPECT_EQ(Name(drop, 1), "/tmp/caf\xE9\\.txt");
  EXPECT_EQ(DragQueryFile(drop, 2, nullptr, 0), 0u);
  POINT at{};
  EXPECT_TRUE(DragQueryPoint(drop, &at));
  EXPECT_EQ(at.x, 40);
  EXPECT_EQ(at.y, 30);
}

TEST_F(ShellDrop, ANameIsCutToTheBufferWithItsNul) {
  HWND hwnd = MakeWindow();
  DragAcceptFiles(hwnd, TRUE);
  ASSERT_TRUE(test::DropUriList(hwnd, "file:///tmp/abcdef"));
  HDROP drop = Drops().at(0);
  // "/tmp/abcdef" has 11 characters. A buffer of 5 takes four of them and the NUL, and the result
  // counts only those four.
  EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 11u);
  char small[5] = "xxxx";
  EXPECT_EQ(DragQueryFile(drop, 0, small, sizeof small), 4u);
  EXPECT_STREQ(small, "/tmp");
  // A real buffer of size 0 gives 0, unlike the null buffer above, which asks for the length.
  EXPECT_EQ(DragQueryFile(drop, 0, small, 0), 0u);
}

TEST_F(ShellDrop, FinishingReleasesTheHandle) {
  HWND hwnd = MakeWindow();
  DragAcceptFiles(hwnd, TRUE);
  // Compared as a difference, so the test doesn't depend on how many handles were open before it.
  const std::size_t before = test::OpenDropHandles();
  ASSERT_TRUE(test::DropUriList(hwnd, "file:///tmp/a"));
  HDROP drop = Drops().at(0);
  EXPECT_EQ(test::OpenDropHandles(), before + 1);
  DragFinish(drop);
  EXPECT_EQ(test::OpenDropHandles(), before);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 0u);
  POINT at{};
  EXPECT_FALSE(DragQueryPoint(drop, &at));
  DragFinish(drop); // refused, not a crash
  // The handle is already finished, so it is taken out of the record before TearDown looks there.
  usertest::seen.clear();
}

TEST_F(ShellDrop, BogusHandlesAreRefused) {
  char name[16] = "kept";
  for (HDROP bogus : {HDROP{0}, HDROP{0xFFFF}, HDROP{0x12345678}}) {
    EXPECT_EQ(DragQueryFile(bogus, 0xFFFFFFFF, nullptr, 0), 0u);
    EXPECT_EQ(DragQueryFile(bogus, 0, name, sizeof name), 0u);
    DragFinish(bogus);
  }
  // A refused query must leave the caller's buffer untouched.
  EXPECT_STREQ(name, "kept");
}

// Each is a drag the window must turn down: nothing is posted.
TEST_F(ShellDrop, DragsThatAreRefused) {
  HWND asking = MakeWindow();
  DragAcceptFiles(asking, TRUE);
  HWND silent = MakeWindow();
  EXPECT_FALSE(test::DropUriList(silent, "file:///tmp/a")) << "a window that did not ask";
  EXPECT_FALSE(test::DropUriList(asking, "https://example.org/a.txt\r\n")) << "no local file";
  EXPECT_FALSE(test::DropUriList(asking, "")) << "an empty list";
  EXPECT_FALSE(test::DropUriList(asking, "file:///tmp/a", {10, 10}, false))
      << "a move only: the source would delete its file";
  EnableWindow(asking, FALSE);
  EXPECT_FALSE(test::DropUriList(asking, "file:///tmp/a")) << "a disabled window";
  // Enabled again first, so that the last refusal can only come from DragAcceptFiles.
  EnableWindow(asking, TRUE);
  DragAcceptFiles(asking, FALSE);
  EXPECT_FALSE(test::DropUriList(asking, "file:///tmp/a")) << "a window that stopped";
  // Drops pumps the queue before it looks, so a message posted by one of the refused drags would
  // be found here.
  EXPECT_TRUE(Drops().empty());
}

// Each read of the list asks the drag's source across the X server: a drag
// reads it once, when it enters, however often it moves. The next drag reads
// its own list, and never gets the files of the one before.
TEST_F(ShellDrop, EachDragReadsItsListOnceWhenItEnters) {
  HWND hwnd = MakeWindow();
  DragAcceptFiles(hwnd, TRUE);
  const struct {
    const char *list;
    bool taken;
    const char *file;
  } drags[] = {
      {"file:///tmp/first\r\n", true, "/tmp/first"},
      {"https://example.org/refused\r\n", false, nullptr},
      {"file:///tmp/second\r\n", true, "/tmp/second"},
  };
  for (const auto &drag : drags) {
    SCOPED_TRACE(drag.list);
    EXPECT_EQ(test::DropUriList(hwnd, drag.list), drag.taken);
    // Holds for the refused drag too: its list has to be read to learn that it names no local
    // file.
    EXPECT_EQ(test::UriListReadsOfLastDrop(), 1u);
    const std::vector<HDROP> drops = Drops();
    ASSERT_EQ(drops.size(), drag.taken ? 1u : 0u);
    if (drag.taken) {
      EXPECT_EQ(Name(drops[0], 0), drag.file);
      DragFinish(drops[0]);
    }
    // Without this the third drag would still find the first one's handle in the record and count
    // two drops.
    usertest::seen.clear();
  }
}

TEST_F(ShellDrop, ADropOutsideTheClientAreaSaysSo) {
  HWND hwnd = MakeWindow();
  DragAcceptFiles(hwnd, TRUE);
  ASSERT_TRUE(test::DropUriList(hwnd, "file:///tmp/a", {5, -3}));
  POINT at{};
  // The result says whether the point lies in the client area. At {5, -3} it is above it, so the
  // call gives FALSE but still fills in the point.
  EXPECT_FALSE(DragQueryPoint(Drops().at(0), &at));
  EXPECT_EQ(at.y, -3);
}

} // namespace
