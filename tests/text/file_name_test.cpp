// The bare name of a file: what follows the last '/', pointing into the path.
#include <gtest/gtest.h>

#include <cstring>

#include "text/file_name.h"

namespace {

struct BaseNameCase {
  const char *path;
  const char *name;
};

TEST(FileBaseName, IsWhatFollowsTheLastSlash) {
  const BaseNameCase cases[] = {
      {"/home/user/docs/report.txt", "report.txt"},
      {"docs/report.txt", "report.txt"},
      {"report.txt", "report.txt"},
      {"/hostname", "hostname"},
      {"../up.txt", "up.txt"},
      {"my notes \xC3\xA9.txt", "my notes \xC3\xA9.txt"},
      // '\' is part of a name, before a '/' as after one.
      {"odd\\name.txt", "odd\\name.txt"},
      {"dir/odd\\name.txt", "odd\\name.txt"},
      {"dir\\sub/name.txt", "name.txt"},
      // A folder's path names no file.
      {"sub/", ""},
      {"/", ""},
      {"", ""},
  };
  for (const BaseNameCase &c : cases) {
    SCOPED_TRACE(c.path);
    LPCSTR name = FileBaseName(c.path);
    EXPECT_STREQ(name, c.name);
    // The name is the path's own tail, not a copy that could go stale.
    EXPECT_EQ(name, c.path + (std::strlen(c.path) - std::strlen(c.name)));
  }
}

} // namespace
