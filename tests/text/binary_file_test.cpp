// Telling a binary file from a text: a NUL in the first 64 KiB, looked at
// as UTF-16 when the file starts with a UTF-16 byte-order mark.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"
#include "text/binary_file.h"

namespace {

using namespace std::string_literals;

// The limit is 65536 bytes: a NUL after 65535 characters is the last byte looked at, and one after
// 65536 is out of reach. With a UTF-16 mark whole units count: 01 00 00 02 in little-endian order
// is 0x0001 and 0x0200, so two adjacent zero bytes are no U+0000. A lone FF is no mark, so the NUL
// after it counts.
TEST(BinaryFile, ANulInTheFirst64KiBMakesAFileBinary) {
  struct Case {
    const char *what;
    // The s suffix in the table keeps the NULs; a plain literal would end at the first one.
    std::string bytes;
    bool binary;
  } cases[] = {
      {"empty", "", false},
      {"text with every other control", "a\tb\r\n\f\b\x1B[1m\x07\x01\x7F\xFF\n", false},
      {"a NUL", "a\0b"s, true},
      {"a NUL first", "\0"s, true},
      {"a NUL in the last byte looked at", std::string(65535, 'x') + '\0', true},
      {"a NUL just past it", std::string(65536, 'x') + '\0', false},
      {"UTF-8 with its mark, and a NUL", "\xEF\xBB\xBFok\0"s, true},
      {"UTF-16 LE", "\xFF\xFEh\0i\0\n\0"s, false},
      {"UTF-16 BE", "\xFE\xFF\0h\0i\0\n"s, false},
      {"UTF-16 LE, a character and a half", "\xFF\xFEh\0i"s, false},
      {"UTF-16 LE holding U+0000", "\xFF\xFEh\0\0\0i\0"s, true},
      {"UTF-16 BE holding U+0000", "\xFE\xFF\0h\0\0"s, true},
      {"UTF-16 LE, zeros across two characters", "\xFF\xFE\x01\0\0\x02"s, false},
      {"half a mark", "\xFF\0"s, true},
  };
  TempFolder folder;
  for (const Case &c : cases)
    EXPECT_EQ(IsBinaryFile(folder.Write("file", c.bytes).c_str()), c.binary) << c.what;
}

TEST(BinaryFile, AProgramIsBinaryAndAFileThatCannotBeReadIsNot) {
  // This path leads to the running test program itself.
  EXPECT_TRUE(IsBinaryFile("/proc/self/exe"));
  TempFolder folder;
  EXPECT_FALSE(IsBinaryFile(folder.File("missing").c_str()));
  EXPECT_FALSE(IsBinaryFile(folder.path().c_str()));
}

} // namespace
