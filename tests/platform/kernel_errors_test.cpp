// The failure record: the last error, the text that tells the user why, and
// the diagnostic line on stderr, written only when asked for, and escaped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/internal/errors.h"

namespace {

std::string FailureText() {
  char text[256];
  GetFailureText(text, sizeof text);
  return text;
}

// What Fail wrote on stderr for the failures given.
std::string StderrOf(const std::vector<std::pair<std::string, std::string>> &failures) {
  testing::internal::CaptureStderr();
  for (const auto &[where, why] : failures)
    win::internal::Fail(where, why, 5);
  return testing::internal::GetCapturedStderr();
}

TEST(KernelErrors, TheTextIsTheLastFailureThenTheFirstSinceTheErrorWasSet) {
  struct Case {
    const char *what;
    std::vector<std::string> whys;
    std::string text;
  } cases[] = {
      {"nothing failed", {}, ""},
      {"one failure",
       {"cannot create the output folder /x: Not a directory"},
       "cannot create the output folder /x: Not a directory"},
      {"an outcome and its cause",
       {"/d/X.DRV: cannot open shared object file", "cannot load the printer driver /d/X.DRV"},
       "cannot load the printer driver /d/X.DRV: /d/X.DRV: cannot open shared object file"},
      {"the steps between are left out",
       {"cause", "step", "step again", "outcome"},
       "outcome: cause"},
      {"a failure repeated is said once", {"the same", "the same"}, "the same"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    for (const std::string &why : c.whys)
      win::internal::Fail("CreateDC", why, 2);
    EXPECT_EQ(FailureText(), c.text);
    EXPECT_EQ(GetLastError(), c.whys.empty() ? 0u : 2u);
  }
  // Setting the error forgets the texts; a message for the user is none.
  SetLastError(0);
  win::internal::Fail("", "Printer Message: Insert next page.");
  EXPECT_EQ(FailureText(), "");
  win::internal::Fail("CreateDC", "a real one");
  SetLastError(7);
  EXPECT_EQ(FailureText(), "");
  EXPECT_EQ(GetLastError(), 7u);

  // The text is cut to the buffer, at a whole character.
  win::internal::Fail("x", "caf\xC3\xA9");
  char small[5];
  EXPECT_EQ(GetFailureText(small, sizeof small), 3);
  EXPECT_STREQ(small, "caf");
}

TEST(KernelErrors, DiagnosticLinesAreWrittenOnlyWhenShownAndNeverRaw) {
  ShowDiagnostics(FALSE);
  EXPECT_EQ(StderrOf({{"_lopen", "/tmp/gone: No such file or directory"}}), "");
  EXPECT_EQ(StderrOf({{"", "cannot open a display"}}), "korvanel: cannot open a display\n")
      << "a message for the user is always written";
  ShowDiagnostics(TRUE);
  EXPECT_EQ(StderrOf({{"_lopen", "/tmp/a\nb\x1B[2J\\c: No such file or directory"}}),
            "korvanel: _lopen: /tmp/a\\nb\\033[2J\\\\c: No such file or directory\n");
  ShowDiagnostics(FALSE);
}

// A name on stderr, as `ls -b` shows it: nothing in it can end the line,
// move the cursor or pose as another name.
TEST(KernelErrors, EscapedTextShowsEveryControlCharacterAsAnEscape) {
  struct Case {
    const char *what;
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain", "notes #1 100%.txt", "notes #1 100%.txt"},
      {"UTF-8 stays", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"},
      {"named escapes", "a\tb\nc\rd\a\b\v\f", "a\\tb\\nc\\rd\\a\\b\\v\\f"},
      {"other C0 controls and DEL", std::string("\x1B[31m\x01\x7F", 7), "\\033[31m\\001\\177"},
      {"a backslash", "C:\\x", "C:\\\\x"},
      {"C1 controls in UTF-8",
       "\xC2\x9B"
       "2J",
       "\\302\\2332J"},
      {"bytes that are no UTF-8", "\xE9t\xE9 \xC3", "\\351t\\351 \\303"},
      {"an overlong form", "\xC0\xAF", "\\300\\257"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    char out[256];
    EXPECT_EQ(EscapeControlChars(out, c.text.c_str(), sizeof out),
              static_cast<int>(c.shown.size()));
    EXPECT_EQ(std::string(out), c.shown);
  }
  // An escape is never cut: it goes whole, or not at all.
  char out[6];
  EXPECT_EQ(EscapeControlChars(out, "ab\ncd", sizeof out), 5);
  EXPECT_STREQ(out, "ab\\nc");
  EXPECT_EQ(EscapeControlChars(out, "abcd\x1B", sizeof out), 4);
  EXPECT_STREQ(out, "abcd");
}

} // namespace
