// The charset's boundary: the start of the character that holds a byte,
// found from the bytes near it, as a walk from the text's start finds it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/kernel/charset.h"

namespace {

using win::charset::BoundaryAtOrBefore;
using win::charset::Decode;

// The boundary as a walk over every character from the start finds it.
std::size_t WalkedBoundary(std::string_view text, std::size_t limit) {
  if (limit >= text.size())
    return text.size();
  std::size_t pos = 0;
  while (pos + static_cast<std::size_t>(Decode(text, pos).length) <= limit)
    pos += static_cast<std::size_t>(Decode(text, pos).length);
  return pos;
}

TEST(KernelCharset, BoundaryAgreesWithAWalkFromTheStartAtEveryByte) {
  const std::string texts[] = {
      "plain ascii",
      "\xC3\xA9t\xC3\xA9",
      "\xE2\x82\xAC\xE2\x82\xAC",
      "\xF0\x9F\x98\x80\xF0\x9F\x98\x81",
      "\x80\x80\x80\x80\x80\x80",
      "\xC3\xA9\xA9\xA9\xA9\xA9",
      "\xF0\x9F\x98q\xE2\x82",
      "\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80",
      "a\xF4\x8F\xBF\xBF\xBF\xBF\xBF",
      "\x93quoted\x94 \xE2\x80\x9Cquoted\xE2\x80\x9D",
  };
  for (const std::string &text : texts) {
    for (std::size_t limit = 0; limit <= text.size() + 1; ++limit) {
      EXPECT_EQ(BoundaryAtOrBefore(text, limit), WalkedBoundary(text, limit))
          << "limit " << limit << " of a text of " << text.size() << " bytes";
    }
  }
}

} // namespace
