// The string functions and wsprintf.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "platform/api.h"
#include "platform/kernel/strings.h"

namespace {

TEST(KernelStrings, WsprintfConversions) {
  char out[1024];
  auto check = [&](const std::string &expected, int length) {
    EXPECT_EQ(std::string(out), expected);
    EXPECT_EQ(length, static_cast<int>(expected.size())) << expected;
  };
  check("300", wsprintf(out, "%i", 300));
  check("-7", wsprintf(out, "%d", -7));
  check("-2147483648", wsprintf(out, "%i", -2147483647 - 1));
  check("4294967295", wsprintf(out, "%u", 0xFFFFFFFFu));
  check("ff FF", wsprintf(out, "%x %X", 255, 255));
  check("123456789 -5 70000 1a",
        wsprintf(out, "%ld %li %lu %lx", LONG{123456789}, LONG{-5}, DWORD{70000}, DWORD{26}));
  check("[   42][42   ][00042][-0042]", wsprintf(out, "[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42));
  check("[  ab][ab  ][x]", wsprintf(out, "[%4s][%-4s][%c]", "ab", "ab", 'x'));
  check("a.txt\r\nPDF Printer\r\nArial",
        wsprintf(out, "%s\r\n%s\r\n%s", "a.txt", "PDF Printer", "Arial"));
  check("100% sure", wsprintf(out, "100%% sure"));
  check("%q stays %", wsprintf(out, "%q stays %"));
  check("(null)", wsprintf(out, "%s", static_cast<const char *>(nullptr)));
  check("", wsprintf(out, "%s", ""));
}

TEST(KernelStrings, WsprintfNeverWritesMoreThan1024Bytes) {
  char out[2048];
  std::memset(out, '#', sizeof out);
  std::string big(3000, 'q');
  EXPECT_EQ(wsprintf(out, "%s", big.c_str()), 1023);
  EXPECT_EQ(out[1023], '\0');
  EXPECT_EQ(out[1024], '#');
  EXPECT_EQ(std::string(out), std::string(1023, 'q'));

  std::memset(out, '#', sizeof out);
  EXPECT_EQ(wsprintf(out, "%9999d", 1), 1023);
  EXPECT_EQ(out[1024], '#');
}

TEST(KernelStrings, CompareCopyAndConcatenate) {
  char buffer[32] = "";
  EXPECT_EQ(lstrcpy(buffer, "PDF.DRV"), buffer);
  EXPECT_EQ(lstrcat(buffer, "\\x"), buffer);
  EXPECT_STREQ(buffer, "PDF.DRV\\x");
  EXPECT_EQ(lstrlen(buffer), 9);
  EXPECT_EQ(lstrlen(nullptr), 0);

  struct Case {
    const char *a;
    const char *b;
    int cmp;
    int cmpi;
  } cases[] = {
      {"abc", "abc", 0, 0},           {"abc", "ABC", 1, 0},      {"abc", "abd", -1, -1},
      {"ab", "abc", -1, -1},          {"Arial", "arial", -1, 0}, {"", "", 0, 0},
      {"\xC3\xA9", "\xC3\x89", 1, 1}, // only ASCII folds
  };
  for (const Case &c : cases) {
    EXPECT_EQ(lstrcmp(c.a, c.b), c.cmp) << c.a << " " << c.b;
    EXPECT_EQ(lstrcmpi(c.a, c.b), c.cmpi) << c.a << " " << c.b;
  }
}

// The layer's one equality without regard to case (profile sections and
// keys, resource names, the scheme and host of a dropped file's URI): ASCII
// letters fold and every other byte is itself, whatever the locale says.
TEST(KernelStrings, EqualNoCaseFoldsAsciiLettersOnly) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view a;
    std::string_view b;
    bool equal;
  } cases[] = {
      {"localhost", "LocalHost", true},
      {"file:", "FILE:", true},
      {"", "", true},
      {"a\0b"sv, "A\0B"sv, true}, // a NUL is a byte like any other
      {"abc", "abcd", false},
      {"abc", "", false},
      {"[", "{", false},               // past Z and past z
      {"@", "`", false},               // before A and before a
      {"\xC3\xA9", "\xC3\x89", false}, // UTF-8 é and É
      {"\xC4", "\xE4", false},         // Latin-1 Ä and ä
  };
  for (const Case &c : cases) {
    EXPECT_EQ(win::kernel::EqualNoCase(c.a, c.b), c.equal) << c.a << " " << c.b;
    EXPECT_EQ(win::kernel::EqualNoCase(c.b, c.a), c.equal) << c.b << " " << c.a;
  }
}

} // namespace
