// Files and the failing file device.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/testing/seams.h"
#include "tests/support/temp_folder.h"

namespace {

// Opens, reads, writes, seeks and closes real files in a temporary folder through the
// Windows-style calls, and compares the results with what was put on disk. The read log and the
// file faults live outside the fixture, so SetUp empties the one and TearDown clears the other to
// keep tests apart. Faults take hold when a file is opened, so a test sets them before the _lopen
// they are meant for.
class KernelFiles : public testing::Test {
protected:
  void SetUp() override { test::TakeReadLog(); }
  void TearDown() override { test::ClearFileFaults(); }

  // A file of this length with no blocks behind it.
  std::string Sparse(const std::string &name, long long length) {
    std::string path = dir.File(name);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    // Setting the size without writing data leaves a hole, so even a length past 4 GiB takes
    // almost no disk space where the file system supports it.
    EXPECT_EQ(::ftruncate(fd, length), 0);
    ::close(fd);
    return path;
  }

  TempFolder dir;
};

// On Linux '\' is an ordinary character of a file name: a name opens the
// file that has exactly that name, never another one.
TEST_F(KernelFiles, ABackslashIsPartOfTheNameNeverASeparator) {
  // The folder b must exist, because Linux walks through it to resolve b/../x.txt in the third
  // case.
  std::filesystem::create_directories(dir.File("b"));
  dir.Write("x.txt", "x itself");
  dir.Write("b\\..\\x.txt", "the file named b\\..\\x.txt");
  dir.Write("c\\d.txt", "c backslash d");
  std::filesystem::create_directories(dir.File("sub"));
  // With this file in place, sub\a.txt would open if the backslash were turned into a slash, so
  // its refusal proves that it is not.
  dir.Write("sub/a.txt", "inside sub");
  struct {
    std::string name;
    const char *text; // nullptr: does not open
  } cases[] = {
      {dir.File("b\\..\\x.txt"), "the file named b\\..\\x.txt"},
      {dir.File("c\\d.txt"), "c backslash d"},
      {dir.File("b/../x.txt"), "x itself"},
      {dir.File("sub\\a.txt"), nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    HFILE file = _lopen(c.name.c_str(), OF_READ);
    if (c.text == nullptr) {
      EXPECT_EQ(file, HFILE_ERROR);
      continue;
    }
    ASSERT_NE(file, HFILE_ERROR);
    char buffer[64] = {};
    // Reading one byte less than the zeroed buffer holds keeps a NUL at the end for the string
    // comparison.
    _lread(file, buffer, sizeof buffer - 1);
    EXPECT_STREQ(buffer, c.text);
    _lclose(file);
  }
}

TEST_F(KernelFiles, ReadsWritesSeeksAndCloses) {
  std::string path = dir.Write("a.txt", "hello world");
  HFILE file = _lopen(path.c_str(), OF_READWRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_LE(file, 0xFFFF);
  EXPECT_EQ(_filelength(file), 11);

  char buffer[32] = {};
  EXPECT_EQ(_lread(file, buffer, 5), 5u);
  EXPECT_EQ(std::string(buffer), "hello");
  EXPECT_EQ(_llseek(file, 6, 0), 6);
  EXPECT_EQ(_lwrite(file, "WORLD!", 6), 6u);
  // Six bytes written at offset 6 end at 12, one past the old length of 11, so the write also made
  // the file longer.
  EXPECT_EQ(_llseek(file, 0, 1), 12);
  // Origin 2 counts from the end: 12 - 3 = 9, which leaves three bytes for the next read.
  EXPECT_EQ(_llseek(file, -3, 2), 9);
  EXPECT_EQ(_lread(file, buffer, sizeof buffer), 3u);
  EXPECT_EQ(_lread(file, buffer, sizeof buffer), 0u); // the end
  // Origins are 0 for the start, 1 for the position and 2 for the end; another number is refused.
  EXPECT_EQ(_llseek(file, 0, 7), -1);
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(dir.Read("a.txt"), "hello WORLD!");

  // A closed file is gone.
  EXPECT_EQ(_lread(file, buffer, 1), static_cast<UINT>(-1));
  EXPECT_EQ(_lwrite(file, "x", 1), static_cast<UINT>(-1));
  EXPECT_EQ(_filelength(file), -1);
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
  // Descriptor 0 is standard input to Linux, but 0 is no open HFILE here.
  EXPECT_EQ(_lread(0, buffer, 1), static_cast<UINT>(-1));
  EXPECT_EQ(_lread(-1, buffer, 1), static_cast<UINT>(-1));
}

TEST_F(KernelFiles, ReadOnlyRefusesWrites) {
  HFILE file = _lopen(dir.Write("r.txt", "abc").c_str(), OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lwrite(file, "x", 1), static_cast<UINT>(-1));
  _lclose(file);
  EXPECT_EQ(dir.Read("r.txt"), "abc");
}

TEST_F(KernelFiles, OnlyRegularFilesOpen) {
  std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // None of these may block or open: a FIFO without a writer, a folder,
  // devices that never end, a missing file.
  for (std::string path :
       {fifo, dir.path(), std::string("/dev/zero"), std::string("/dev/null"), dir.File("none")}) {
    // Cleared in each round, so a nonzero error afterwards comes from this _lopen.
    SetLastError(0);
    EXPECT_EQ(_lopen(path.c_str(), OF_READ), HFILE_ERROR) << path;
    EXPECT_NE(GetLastError(), 0u) << path;
  }
  EXPECT_EQ(_lopen("", OF_READ), HFILE_ERROR);
  EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
}

TEST_F(KernelFiles, LengthIsRefusedFrom4GiB) {
  struct Case {
    long long length;
    // 0xFFFFFFFE is the longest length that differs from the error value: in a 32-bit LONG it is
    // -2, while 0xFFFFFFFF would be -1.
    LONG expected;
  } cases[] = {
      {0, 0},
      {0xFFFFFFFEll, static_cast<LONG>(0xFFFFFFFEu)},
      {0xFFFFFFFFll, -1},
      {0x100000000ll, -1},
      {0x100000001ll, -1}, // not read as 1
  };
  for (const Case &c : cases) {
    HFILE file = _lopen(Sparse("big", c.length).c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_filelength(file), c.expected) << c.length;
    _lclose(file);
  }
}

TEST_F(KernelFiles, TheFailingDeviceShortensAndFailsReads) {
  std::string path = dir.Write("d.txt", std::string(100, 'd'));
  HFILE before = _lopen(path.c_str(), OF_READ);
  test::FileFaults faults;
  faults.shortReadBytes = 30;
  faults.failAfterReads = 2;
  test::SetFileFaults(faults);
  HFILE faulty = _lopen(path.c_str(), OF_READ);
  char buffer[100];
  // Each read is cut to 30 bytes: 50 gives 30, 10 stays 10, and the third read fails because two
  // are allowed.
  EXPECT_EQ(_lread(faulty, buffer, 50), 30u);
  EXPECT_EQ(_lread(faulty, buffer, 10), 10u);
  EXPECT_EQ(_lread(faulty, buffer, 50), static_cast<UINT>(-1));
  // Only files opened after the faults were set are faulty.
  EXPECT_EQ(_lread(before, buffer, 100), 100u);
  // The log holds the sizes asked for, not those delivered, in call order over both handles, and
  // includes the failed read.
  EXPECT_EQ(test::TakeReadLog(), (std::vector<UINT>{50, 10, 50, 100}));
  EXPECT_TRUE(test::TakeReadLog().empty());

  test::ClearFileFaults();
  HFILE after = _lopen(path.c_str(), OF_READ);
  EXPECT_EQ(_lread(after, buffer, 100), 100u);
  for (HFILE f : {before, faulty, after})
    EXPECT_EQ(_lclose(f), 0);
}

TEST_F(KernelFiles, BeforeReadRunsAheadOfEachRead) {
  std::string path = dir.Write("s.txt", std::string(100, 's'));
  std::vector<int> seen;
  test::FileFaults faults;
  // The callback gets the number of the coming read, counted from 0, and uses path and seen by
  // reference, so reads must stay within this test body.
  faults.beforeRead = [&](int read) {
    seen.push_back(read);
    if (read == 1) {
      EXPECT_EQ(::truncate(path.c_str(), 60), 0);
    }
  };
  test::SetFileFaults(faults);
  HFILE file = _lopen(path.c_str(), OF_READ);
  char buffer[50];
  EXPECT_EQ(_lread(file, buffer, 50), 50u);
  // The first read left the position at 50 and the callback has just cut the file to 60, so 10
  // bytes remain.
  EXPECT_EQ(_lread(file, buffer, 50), 10u); // the file shrank under us
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  _lclose(file);
}

} // namespace
