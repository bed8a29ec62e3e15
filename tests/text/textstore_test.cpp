// The text store: loading files, copying and appending clipboard text, and
// the conversion rule they share.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/seams.h"
#include "tests/support/global_block.h"
#include "tests/support/temp_folder.h"
#include "text/textstore.h"

namespace {

using namespace std::string_literals;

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
    if (b == 10 || b == 26 || b == 13) // no LF follows this CR
      expected = 0;
    else if ((b < 32 && b != 9 && b != 12 && b != 8 && b != 27 && b != 7) || b == 127)
      expected = ' ';
    EXPECT_EQ(block[b], expected) << "byte " << b;
  }

  // Only the range given: a CR at its end has no LF after it.
  BYTE part[] = {13, 10, 13, 10};
  ConvertControls(part, 1, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(part), 4), "\r\0\0\n"s);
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
      // A CR that no LF follows ends a line as LF does.
      {"A\rB", "A\0B\0"s},
      {"A\r\rB\r", "A\0\0B\0\0"s},
      {"A\n\rB", "A\0\0B\0"s},
      {"A\r\r\nB", "A\0 \0B\0"s},
      {"one\x1Atwo", "one\0two\0"s},
      // FF, BS, ESC and BEL stay for the layout; other controls are spaces.
      {"a\fb\x7F"
       "c\0d"s,
       "a\fb c d\0"s},
      {"_\bx\x1B[1mbold\x1B]0;t\x07\x01\x1F\x0B", "_\bx\x1B[1mbold\x1B]0;t\x07   \0"s},
      {"\tx\t", "\tx\t\0"s},
      {"caf\xC3\xA9 \x80\xFF", "caf\xC3\xA9 \x80\xFF\0"s},
      // A UTF-8 byte-order mark at the start is not text; anywhere else it is.
      {"\xEF\xBB\xBFhi\r\n", "hi \0\0"s},
      {"\xEF\xBB\xBF", "\0"s},
      {"\xEF\xBB", "\xEF\xBB\0"s},
      {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF\0"s},
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx\0"s},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Load(c.file), c.store) << testing::PrintToString(c.file);
}

// A piece of 16384 bytes is converted as soon as it is read; its last byte
// waits for the next piece when it is a CR that an LF may follow.
TEST_F(TextStore, ALineEndAcrossTwoReadsIsOneLineEnd) {
  const std::string x(16383, 'x');
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    std::string file;
    std::string store;
  } cases[] = {
      {x + "\r\ny", x + " \0y\0"s},
      {x + "\r" + "y", x + "\0y\0"s},
      {x + "\r\r\ny", x + "\0 \0y\0"s},
      {x + "\r", x + "\0\0"s},
      {x + "x\r\n", x + "x \0\0"s},
      // With the mark taken out, the read pieces lie 3 bytes earlier.
      {bom + x + "\r\ny", x + " \0y\0"s},
      {bom + x.substr(3) + "\r\ny", x.substr(3) + " \0y\0"s},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Runs(Load(c.file)), Runs(c.store)) << Runs(c.file);
}

TEST_F(TextStore, AUtf16TextIsLoadedAsUtf8) {
  // Little-endian code units of s (ASCII and \u escapes only).
  auto le = [](std::u16string s) {
    std::string bytes = "\xFF\xFE";
    for (char16_t u : s) {
      bytes += static_cast<char>(u & 0xFF);
      bytes += static_cast<char>(u >> 8);
    }
    return bytes;
  };
  auto be = [](std::u16string s) {
    std::string bytes = "\xFE\xFF";
    for (char16_t u : s) {
      bytes += static_cast<char>(u >> 8);
      bytes += static_cast<char>(u & 0xFF);
    }
    return bytes;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char *what;
    std::string file;
    std::string store;
  } cases[] = {
      {"little endian", le(u"Hi\r\nyou\r"), "Hi \0you\0\0"s},
      {"big endian", be(u"Hi\r\nyou"), "Hi \0you\0"s},
      {"accents and CJK", le(u"caf\u00E9 \u4E2D"), "caf\xC3\xA9 \xE4\xB8\xAD\0"s},
      {"a surrogate pair", le(u"\U0001F600!"), "\xF0\x9F\x98\x80!\0"s},
      {"a lone high surrogate",
       le(u"a\xD800"
          u"b"),
       "a" + fffd + "b\0"s},
      {"a lone low surrogate",
       le(u"a\xDC00"
          u"b"),
       "a" + fffd + "b\0"s},
      {"two high surrogates",
       be(u"\xD800\xD800"
          u"b"),
       fffd + fffd + "b\0"s},
      {"a high surrogate at the end", le(u"a\xD83D"), "a" + fffd + "\0"s},
      {"an odd last byte", le(u"ab") + "c", "ab" + fffd + "\0"s},
      {"controls kept and converted", le(u"\f\b\x1B\x07\t\x01\0\x1A"s), "\f\b\x1B\x07\t  \0\0"s},
      {"the mark alone", le(u""), "\0"s},
      {"only the first mark is dropped", le(u"\uFEFFx"), "\xEF\xBB\xBFx\0"s},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Load(c.file), c.store) << c.what;

  // Longer than a read: decoded once all of it is in.
  std::u16string wide(20000, u'\u00E9');
  std::string utf8;
  for (int i = 0; i < 20000; ++i)
    utf8 += "\xC3\xA9";
  EXPECT_EQ(Runs(Load(le(wide))), Runs(utf8 + '\0'));
}

TEST_F(TextStore, StandardInputIsLoadedAsAFileIs) {
  struct Case {
    std::string input;
    std::string store;
  } cases[] = {
      {"", "\0"s},
      {"\xEF\xBB\xBF"
       "a\rb\r\n",
       "a\0b \0\0"s},
      {"\xFF\xFE"
       "a\0\r\0b\0"s,
       "a\0b\0"s},
      {std::string(65535, 'x') + "\r\ny", std::string(65535, 'x') + " \0y\0"s},
      {"\xEF\xBB\xBF" + std::string(65535, 'x') + "\r\ny", std::string(65535, 'x') + " \0y\0"s},
  };
  for (const Case &c : cases) {
    std::string path = dir.Write("input", c.input);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Written from another process, so that a long input never fills the pipe.
    pid_t writer = ::fork();
    if (writer == 0) {
      ::close(fds[0]);
      std::size_t done = 0;
      while (done < c.input.size()) {
        ssize_t n = ::write(fds[1], c.input.data() + done, c.input.size() - done);
        if (n <= 0)
          ::_exit(1);
        done += static_cast<std::size_t>(n);
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    int saved = ::dup(STDIN_FILENO);
    ::dup2(fds[0], STDIN_FILENO);
    ::close(fds[0]);
    HFILE input = OpenStandardInput();
    HGLOBAL store = LoadTextStream(input);
    _lclose(input);
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ASSERT_NE(store, 0u);
    EXPECT_EQ(Runs(Bytes(store)), Runs(c.store)) << Runs(c.input);
    GlobalFree(store);
  }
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
      {"a\rb\r\0"s, "a\0b\0 \0"s}, // a lone CR ends a line, the clipboard's NUL is a space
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
      {"x\ry\x1B[m\r\0"s, "old\0linex\0y\x1B[m\0\0"s},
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
