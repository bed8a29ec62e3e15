// The text store: loading files, copying and appending clipboard text, and
// the conversion rule they share.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/seams.h"
#include "tests/support/temp_folder.h"
#include "text/textstore.h"

namespace {

using namespace std::string_literals;

// The whole block, terminator included.
std::string Bytes(HGLOBAL mem) {
  DWORD size = GlobalSize(mem);
  auto bytes = static_cast<const char *>(GlobalLock(mem));
  std::string copy(bytes, size);
  GlobalUnlock(mem);
  return copy;
}

// A global block holding exactly these bytes, as a clipboard owner or an
// earlier operation would leave it.
HGLOBAL Block(const std::string &bytes) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), static_cast<char *>(GlobalLock(mem)));
  GlobalUnlock(mem);
  return mem;
}

// Long stores compared as runs of equal bytes ("16384*'x' 1*'\0'"), so a
// failure prints something readable.
std::string Runs(const std::string &bytes) {
  std::string runs;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t j = bytes.find_first_not_of(bytes[i], i);
    j = j == std::string::npos ? bytes.size() : j;
    runs += std::to_string(j - i) + "*" + testing::PrintToString(bytes[i]) + " ";
    i = j;
  }
  return runs;
}

std::size_t OpenFileCount() {
  auto fds = std::filesystem::directory_iterator("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(fds, {}));
}

class TextStore : public testing::Test {
protected:
  void SetUp() override {
    test::TakeReadLog();
    test::TakeBeeps();
  }
  void TearDown() override {
    test::ClearFileFaults();
    test::FailAllocations(0);
  }

  // Loads bytes from a file; "" with a failure when it gives no store.
  std::string Load(const std::string &bytes) {
    HGLOBAL store = LoadTextFile(dir.Write("file.txt", bytes).c_str());
    EXPECT_NE(store, 0u);
    if (store == 0)
      return "";
    std::string result = Bytes(store);
    GlobalFree(store);
    return result;
  }

  std::string Sparse(const std::string &name, long long length) {
    std::string path = dir.File(name);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_EQ(::ftruncate(fd, length), 0);
    ::close(fd);
    return path;
  }

  TempFolder dir;
};

TEST_F(TextStore, ConvertControlsFollowsTheTable) {
  BYTE block[256];
  for (int b = 0; b < 256; ++b)
    block[b] = static_cast<BYTE>(b);
  ConvertControls(block, 0, 256);
  for (int b = 0; b < 256; ++b) {
    int expected = b;
    if (b == 10 || b == 26)
      expected = 0;
    else if ((b < 32 && b != 9) || b == 127)
      expected = ' ';
    EXPECT_EQ(block[b], expected) << "byte " << b;
  }

  // Only the range given.
  BYTE part[] = {13, 10, 13, 10};
  ConvertControls(part, 1, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(part), 4), "\r\0 \n"s);
}

TEST_F(TextStore, LoadConvertsTheFile) {
  struct Case {
    std::string file;
    std::string store;
  } cases[] = {
      {"", "\0"s},
      {"A\r\nB", "A \0B\0"s},
      {"A\r\n\r\nB\r\n", "A \0 \0B \0\0"s},
      {"A\n\nB", "A\0\0B\0"s},
      {"one\x1Atwo", "one\0two\0"s},
      {"a\fb\x7F"
       "c\0d"s,
       "a b c d\0"s},
      {"\tx\t", "\tx\t\0"s},
      {"caf\xC3\xA9 \x80\xFF", "caf\xC3\xA9 \x80\xFF\0"s},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Load(c.file), c.store) << testing::PrintToString(c.file);
}

TEST_F(TextStore, LoadReadsInChunksOf16384) {
  struct Case {
    std::size_t length;
    std::vector<UINT> reads;
  } cases[] = {
      {0, {}},
      {1, {1}},
      {16384, {16384}},
      {16385, {16384, 1}},
      {70000, {16384, 16384, 16384, 16384, 4464}},
  };
  for (const Case &c : cases) {
    std::string store = Load(std::string(c.length, 'x'));
    EXPECT_EQ(Runs(store), Runs(std::string(c.length, 'x') + '\0'));
    EXPECT_EQ(test::TakeReadLog(), c.reads) << c.length;
  }
}

TEST_F(TextStore, AShortOrFailingReadEndsReadingAndTheRestIsSpaces) {
  struct Case {
    UINT shortReadBytes;
    int failAfterReads;
    std::size_t read;
    std::vector<UINT> reads;
  } cases[] = {
      {100, -1, 100, {16384}},
      {0, 1, 16384, {16384, 16384}},
      {0, 2, 32768, {16384, 16384, 7232}},
      {20000, -1, 40000, {16384, 16384, 7232}}, // never shorter than asked
  };
  for (const Case &c : cases) {
    test::FileFaults faults;
    faults.shortReadBytes = c.shortReadBytes;
    faults.failAfterReads = c.failAfterReads;
    test::SetFileFaults(faults);
    std::string store = Load(std::string(40000, 'x'));
    EXPECT_EQ(Runs(store), Runs(std::string(c.read, 'x') + std::string(40000 - c.read, ' ') + '\0'))
        << c.shortReadBytes << " " << c.failAfterReads;
    EXPECT_EQ(test::TakeReadLog(), c.reads) << c.shortReadBytes << " " << c.failAfterReads;
  }
}

TEST_F(TextStore, AFileThatShrinksWhileReadKeepsItsFirstLength) {
  std::string path = dir.Write("shrinks.txt", std::string(40000, 'x'));
  test::FileFaults faults;
  faults.beforeRead = [&](int read) {
    if (read == 1) {
      EXPECT_EQ(::truncate(path.c_str(), 20000), 0);
    }
  };
  test::SetFileFaults(faults);
  HGLOBAL store = LoadTextFile(path.c_str());
  ASSERT_NE(store, 0u);
  EXPECT_EQ(Runs(Bytes(store)), Runs(std::string(20000, 'x') + std::string(20000, ' ') + '\0'));
  GlobalFree(store);
}

TEST_F(TextStore, BadFilesGiveNoStoreAndLeaveNothingOpen) {
  std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::string paths[] = {
      dir.File("missing.txt"),
      dir.path(),                      // a folder
      fifo,                            // would block, or read forever
      "/dev/zero",                     // would read forever
      Sparse("4gib", 0x100000000ll),   // too long for a 32-bit length
      Sparse("4gib+1", 0x100000001ll), // not loaded as one byte
      "",
  };
  std::size_t open = OpenFileCount();
  for (const std::string &path : paths) {
    EXPECT_EQ(LoadTextFile(path.c_str()), 0u) << path;
    EXPECT_EQ(OpenFileCount(), open) << path;
  }
}

TEST_F(TextStore, AFileThatCannotBeReadAtAllIsRefused) {
  // Root reads a file of mode 000, so the failing device stands in for an
  // unreadable file: its very first read fails.
  std::string path = dir.Write("unreadable.txt", "text");
  test::FileFaults faults;
  faults.failAfterReads = 0;
  test::SetFileFaults(faults);
  std::size_t open = OpenFileCount();
  EXPECT_EQ(LoadTextFile(path.c_str()), 0u);
  EXPECT_EQ(OpenFileCount(), open);
}

TEST_F(TextStore, LoadWithoutMemoryGivesNoStore) {
  std::string path = dir.Write("file.txt", "text");
  std::size_t open = OpenFileCount();
  test::FailAllocations(1);
  EXPECT_EQ(LoadTextFile(path.c_str()), 0u);
  EXPECT_EQ(OpenFileCount(), open);
}

TEST_F(TextStore, CopyTakesTheWholeClipboardBlock) {
  struct Case {
    std::string clip;
    std::string store;
  } cases[] = {
      {"Hi\r\n\0"s + std::string(27, '\0'), "Hi \0"s + std::string(28, ' ') + '\0'},
      {"ab\0\n\x1Az"s, "ab \0\0z\0"s}, // slack of LF and Ctrl-Z ends lines
      {"no nul", "no nul\0"s},
  };
  for (const Case &c : cases) {
    HGLOBAL clip = Block(c.clip);
    HGLOBAL store = CopyClipText(clip);
    ASSERT_NE(store, 0u);
    EXPECT_EQ(Bytes(store), c.store) << testing::PrintToString(c.clip);
    EXPECT_EQ(Bytes(clip), c.clip); // the clipboard's block is only read
    GlobalFree(store);
    GlobalFree(clip);
  }
}

TEST_F(TextStore, CopyWithoutMemoryGivesNoStore) {
  HGLOBAL clip = Block("text\0"s);
  test::FailAllocations(1);
  EXPECT_EQ(CopyClipText(clip), 0u);
  EXPECT_EQ(CopyClipText(0), 0u);
  GlobalFree(clip);
}

TEST_F(TextStore, AppendAddsTheClipboardTextUpToItsNul) {
  struct Case {
    std::string clip;
    std::string store;
  } cases[] = {
      {"abc\0"s, "old\0lineabc\0"s},
      {"xyz", "old\0linexyz\0"s}, // no NUL inside the block: all of it
      {"a\r\nb\0junk\n"s, "old\0linea \0b\0"s},
      {"\0slack"s, "old\0line\0"s},
      {"\x1A\x7F\t"s, "old\0line\0 \t\0"s},
  };
  for (const Case &c : cases) {
    HGLOBAL store = Block("old\0line\0"s);
    HGLOBAL clip = Block(c.clip);
    EXPECT_EQ(AppendClipText(store, clip), store);
    EXPECT_EQ(Bytes(store), c.store) << testing::PrintToString(c.clip);
    EXPECT_EQ(GlobalSize(store), c.store.size());
    EXPECT_EQ(Bytes(clip), c.clip);
    GlobalFree(clip);
    GlobalFree(store);
  }
  EXPECT_TRUE(test::TakeBeeps().empty());
}

TEST_F(TextStore, AnAppendThatCannotGrowBeepsAndChangesNothing) {
  HGLOBAL store = Block("kept\0"s);
  HGLOBAL clip = Block("more\0"s);
  test::FailAllocations(1);
  EXPECT_EQ(AppendClipText(store, clip), store);
  EXPECT_EQ(Bytes(store), "kept\0"s);
  EXPECT_EQ(test::TakeBeeps(), std::vector<UINT>{0});
  GlobalFree(clip);
  GlobalFree(store);
}

TEST_F(TextStore, AReaderKeepsItsViewWhileTheStoreGrows) {
  // A print pass holds the store locked while a capture appends to it.
  HGLOBAL store = Block("page\0"s);
  auto printing = static_cast<const char *>(GlobalLock(store));
  HGLOBAL clip = Block(std::string(100000, 'n') + '\0');
  EXPECT_EQ(AppendClipText(store, clip), store);
  EXPECT_EQ(std::string(printing, 5), "page\0"s);
  EXPECT_EQ(GlobalSize(store), 100005u);
  EXPECT_EQ(Runs(Bytes(store)), Runs("page" + std::string(100000, 'n') + '\0'));
  GlobalUnlock(store);
  GlobalFree(clip);
  GlobalFree(store);
}

} // namespace
