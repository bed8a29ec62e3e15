// AnsiNext and AnsiPrev: one character of the layer's 8-bit set at a time,
// a valid UTF-8 sequence or else one byte, never past a NUL nor before the
// start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api.h"

namespace {

// Each text with the offsets at which its characters start, its NUL last.
struct StepCase {
  const char *name;
  std::string text;
  std::vector<int> starts;
};

const StepCase kStepCases[] = {
    {"ascii", "ab", {0, 1, 2}},
    {"two bytes", "\xC3\xA9x", {0, 2, 3}},
    {"three bytes", "a\xE2\x82\xAC", {0, 1, 4}},
    {"four bytes", "\xF0\x9F\x98\x80z", {0, 4, 5}},
    {"lone continuation", "a\x80\x80", {0, 1, 2, 3}},
    {"truncated at the NUL", "\xE2\x82", {0, 1, 2}},
    {"truncated before ascii", "\xF0\x9F\x98q", {0, 1, 2, 3, 4}},
    {"overlong", "\xC0\xAF", {0, 1, 2}},
    {"surrogate", "\xED\xA0\x80", {0, 1, 2, 3}},
    {"past Unicode", "\xF4\x90\x80\x80", {0, 1, 2, 3, 4}},
    {"highest", "\xF4\x8F\xBF\xBF", {0, 4}},
    {"Windows-1252 byte", "\x93quoted\x94", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"continuations after a whole one", "\xC3\xA9\xA9\xA9", {0, 2, 3, 4}},
    {"empty", "", {0}},
};

class UserCharacters : public ::testing::TestWithParam<StepCase> {};

TEST_P(UserCharacters, NextStepsOverOneCharacterAndStopsAtTheNul) {
  const StepCase &c = GetParam();
  const char *s = c.text.c_str();
  for (std::size_t i = 0; i + 1 < c.starts.size(); ++i) {
    EXPECT_EQ(AnsiNext(s + c.starts[i]) - s, c.starts[i + 1]) << "from " << c.starts[i];
  }
  const char *nul = s + c.starts.back();
  EXPECT_EQ(AnsiNext(nul), nul);
}

TEST_P(UserCharacters, PrevStepsBackOneCharacterAndStopsAtTheStart) {
  const StepCase &c = GetParam();
  const char *s = c.text.c_str();
  for (std::size_t i = 1; i < c.starts.size(); ++i) {
    EXPECT_EQ(AnsiPrev(s, s + c.starts[i]) - s, c.starts[i - 1]) << "from " << c.starts[i];
  }
  EXPECT_EQ(AnsiPrev(s, s), s);
}

INSTANTIATE_TEST_SUITE_P(Texts, UserCharacters, ::testing::ValuesIn(kStepCases),
                         [](const auto &info) {
                           std::string name = info.param.name;
                           for (char &ch : name) {
                             if (!isalnum(static_cast<unsigned char>(ch)))
                               ch = '_';
                           }
                           return name;
                         });

// From inside a character, AnsiPrev goes to that character's start; a start
// given inside a character is where the step stops, not before it.
TEST(UserCharactersInside, PrevFromInsideACharacterAndFromAStartInsideOne) {
  const char *s = "a\xF0\x9F\x98\x80";
  EXPECT_EQ(AnsiPrev(s, s + 3) - s, 1);
  EXPECT_EQ(AnsiPrev(s, s + 5) - s, 1);
  EXPECT_EQ(AnsiPrev(s + 2, s + 5) - s, 4) << "the bytes before start are not read";
  EXPECT_EQ(AnsiPrev(s + 3, s + 2) - s, 3);
}

// The stepping reads no byte past the NUL: a NUL ends a sequence that would
// go on, and the bytes after it are never taken.
TEST(UserCharactersInside, NextNeverCrossesANul) {
  const char text[] = {'\xE2', '\x82', '\0', '\xAC', '\0'};
  EXPECT_EQ(AnsiNext(text) - text, 1);
  EXPECT_EQ(AnsiNext(text + 1) - text, 2);
  EXPECT_EQ(AnsiNext(text + 2) - text, 2);
  EXPECT_EQ(AnsiPrev(text, text + 4) - text, 3);
}

} // namespace
