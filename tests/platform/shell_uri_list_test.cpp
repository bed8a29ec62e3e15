// text/uri-list as file managers write it: local files only, names as bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/shell/backend_drop.h"

namespace {

using Paths = std::vector<std::string>;

// One list and the paths expected from it, in order; what names the row when it fails.
struct Case {
  const char *what;
  std::string list;
  Paths paths;
};

std::string ThisHost() {
  // The array starts as zeros and its last byte is kept from gethostname, so the name ends in a
  // NUL even if it is cut.
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

// Changes only ASCII letters, whose capitals lie 32 lower: 'a' is 97 and 'A' is 65. Other bytes of
// the host name stay.
std::string InCapitals(std::string text) {
  for (char &c : text)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 32);
  return text;
}

TEST(ShellUriList, LocalFilesAreDecodedByteForByte) {
  // A host is accepted when it is empty, localhost or this machine's name, in either case. A
  // percent sign not followed by two hex digits stays, as in "50%.txt", while %00 drops the whole
  // entry, since a path can't hold a NUL.
  const std::vector<Case> cases = {
      {"one file, CR LF ended", "file:///home/u/notes.txt\r\n", {"/home/u/notes.txt"}},
      {"no line end", "file:///a", {"/a"}},
      {"several, in order", "file:///a\r\nfile:///b\r\n", {"/a", "/b"}},
      {"LF only", "file:///a\nfile:///b\n", {"/a", "/b"}},
      {"escapes", "file:///tmp/my%20notes%2Btext.txt", {"/tmp/my notes+text.txt"}},
      {"UTF-8", "file:///tmp/%C3%A9t%C3%A9.txt", {"/tmp/\xC3\xA9t\xC3\xA9.txt"}},
      {"not UTF-8", "file:///tmp/caf%E9.txt", {"/tmp/caf\xE9.txt"}},
      {"a backslash is a character", "file:///tmp/a%5Cb.txt", {"/tmp/a\\b.txt"}},
      {"escaped percent and hash", "file:///tmp/100%25%23.txt", {"/tmp/100%#.txt"}},
      {"lower-case hex", "file:///tmp/%c3%a9", {"/tmp/\xC3\xA9"}},
      {"a stray percent stays", "file:///tmp/50%.txt", {"/tmp/50%.txt"}},
      {"localhost", "file://localhost/etc/motd", {"/etc/motd"}},
      {"localhost in capitals", "file://LocalHost/etc/motd", {"/etc/motd"}},
      {"this host", "file://" + ThisHost() + "/etc/motd", {"/etc/motd"}},
      {"this host in capitals", "file://" + InCapitals(ThisHost()) + "/etc/motd", {"/etc/motd"}},
      {"one slash", "file:/etc/motd", {"/etc/motd"}},
      {"scheme in capitals", "FILE:///etc/motd", {"/etc/motd"}},
      {"comments", "# from a file manager\r\nfile:///a\r\n", {"/a"}},
      {"surrounding blanks", "  file:///a  \r\n\r\n", {"/a"}},
      {"other schemes", "https://example.org/a.txt\r\nsftp://h/a\r\nfile:///b", {"/b"}},
      {"another host", "file://elsewhere.example/etc/motd", {}},
      {"no path", "file://", {}},
      {"relative", "file:notes.txt", {}},
      {"a NUL byte", "file:///tmp/a%00b", {}},
      {"empty", "", {}},
  };
  // Whole vectors are compared, so a skipped line must not leave an empty path behind, and the
  // order must be that of the list.
  for (const Case &c : cases)
    EXPECT_EQ(win::shell::LocalFilesOfUriList(c.list), c.paths) << c.what;
}

} // namespace
