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

// The bounded forms never write past their buffer (guard bytes after it stay
// '#'), keep the NUL inside it, and never leave half a UTF-8 character.
TEST(KernelStrings, BoundedCopyConcatenateAndFormatStayInTheirBuffer) {
  const std::string e = "\xC3\xA9";        // é: two bytes
  const std::string euro = "\xE2\x82\xAC"; // €: three bytes
  struct Case {
    const char *what;
    std::string start; // what the buffer holds before
    std::string src;
    int size;
    std::string copied; // lstrcpyn
    std::string joined; // lstrcatn onto start
  } cases[] = {
      {"fits", "ab", "cd", 8, "cd", "abcd"},
      {"fills it exactly", "ab", "cde", 6, "cde", "abcde"},
      {"one byte too long", "ab", "cdef", 6, "cdef", "abcde"},
      {"much too long", "", std::string(5000, 'q'), 16, std::string(15, 'q'), std::string(15, 'q')},
      {"cut inside a two-byte character", "a", "b" + e + e, 5, "b" + e, "ab" + e},
      {"cut inside a three-byte character", "", "x" + euro, 3, "x", "x"},
      {"a cut after a whole character", "", e + e, 5, e + e, e + e},
      {"bytes that are not UTF-8 are cut where they stand", "", "\x80\x80\x80\x80\x80", 4,
       "\x80\x80\x80", "\x80\x80\x80"},
      {"a whole character before a stray continuation byte stays", "", e + "\x80x", 3, e, e},
      {"room for the NUL only", "", "abc", 1, "", ""},
      {"start already fills the buffer", "abcdefg", "h", 8, "h", "abcdefg"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(lstrcpyn(buffer, c.src.c_str(), c.size), buffer);
    EXPECT_EQ(std::string(buffer), c.copied);
    EXPECT_EQ(buffer[c.size], '#');

    std::memset(buffer, '#', sizeof buffer);
    std::memcpy(buffer, c.start.c_str(), c.start.size() + 1);
    EXPECT_EQ(lstrcatn(buffer, c.src.c_str(), c.size), buffer);
    EXPECT_EQ(std::string(buffer), c.joined);
    EXPECT_EQ(buffer[c.size], '#');

    std::memset(buffer, '#', sizeof buffer);
    const int length = wnsprintf(buffer, c.size, "%s", c.src.c_str());
    EXPECT_EQ(std::string(buffer), c.copied);
    EXPECT_EQ(length, static_cast<int>(c.copied.size()));
    EXPECT_EQ(buffer[c.size], '#');
  }

  // Nothing is written where there is no room at all, nor past a buffer
  // that holds no NUL.
  char full[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(lstrcatn(full, "x", sizeof full), full);
  EXPECT_EQ(std::string(full, sizeof full), "abcd");
  EXPECT_EQ(lstrcpyn(full, "x", 0), full);
  EXPECT_EQ(wnsprintf(full, 0, "%s", "x"), 0);
  EXPECT_EQ(std::string(full, sizeof full), "abcd");
  EXPECT_EQ(lstrcpyn(nullptr, "x", 4), nullptr);
  EXPECT_EQ(lstrcatn(full, nullptr, 4), nullptr);

  // wnsprintf's conversions are wsprintf's, and it is held to 1024 bytes too.
  char out[2048];
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(wnsprintf(out, 12, "Page %i of %i", 123, 4567), 11);
  EXPECT_STREQ(out, "Page 123 of");
  EXPECT_EQ(wnsprintf(out, sizeof out, "%s", std::string(3000, 'q').c_str()), 1023);
  EXPECT_EQ(out[1024], '#');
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
