// Profile files: reading, editing in place, atomic replacement.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/internal/default_device.h"
#include "platform/kernel/profile_folder.h"
#include "platform/testing/seams.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs the profile calls on INI files and compares values, return counts and the exact bytes left
// on disk. SetUp directs bare file names such as this one to a temporary folder, and TearDown
// takes that setting back. A test typically writes a file through dir, makes a call and reads the
// file again. Get wraps the string call and checks its count, while Entries lists the folder so
// that a forgotten temporary file is noticed. The tests at the end drop the folder setting and let
// the environment choose.
constexpr char kIni[] = "KORVANEL.INI";

class KernelProfile : public testing::Test {
protected:
  void SetUp() override { test::SetConfigFolder(dir.path()); }
  void TearDown() override { test::SetConfigFolder(""); }

  // The size must lie between 1 and 256: out is no larger, and with 0 nothing would be written to
  // it. It does not suit lists of names, whose inner NULs would make the count differ from the
  // string's length.
  std::string Get(const char *section, const char *key, const char *def = "<none>", int size = 256,
                  const char *file = kIni) {
    char out[256];
    int n = GetPrivateProfileString(section, key, def, out, size, file);
    EXPECT_EQ(n, static_cast<int>(std::string(out).size()));
    return out;
  }

  // The order of a directory listing is not fixed, so sort the result before comparing more than
  // one name.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  TempFolder dir;
};

TEST_F(KernelProfile, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(GetPrivateProfileInt("Korvanel", "copies", 1, kIni), 1u);
  EXPECT_EQ(Get("Korvanel", "typeface", "Arial"), "Arial");
  // A null default counts as an empty string.
  EXPECT_EQ(Get("Korvanel", "typeface", nullptr), "");
  dir.Write(kIni, "[Other]\ncopies=5\n");
  EXPECT_EQ(GetPrivateProfileInt("Korvanel", "copies", 1, kIni), 1u);
  dir.Write(kIni, "[Korvanel]\nleft=5\n");
  EXPECT_EQ(GetPrivateProfileInt("Korvanel", "copies", 1, kIni), 1u);
  // The reads above made no file of their own; the one entry comes from dir.Write.
  EXPECT_TRUE(Entries() == std::vector<std::string>{kIni});
}

TEST_F(KernelProfile, NamesMatchWithoutRegardToCase) {
  dir.Write(kIni, "[KORVANEL]\nESCAPMENT=900\nTypeFace=Liberation Serif\n");
  EXPECT_EQ(GetPrivateProfileInt("Korvanel", "escapment", 0, kIni), 900u);
  EXPECT_EQ(Get("korvanel", "TYPEFACE"), "Liberation Serif");
  EXPECT_EQ(Get("KorVaNel", "typeface"), "Liberation Serif");
}

TEST_F(KernelProfile, IntegersAreTheNumberTheValueBeginsWith) {
  struct Case {
    const char *value;
    int expected;
  } cases[] = {
      {"290", 290},
      {"-5", -5},
      {"+7", 7},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"  8  ", 8},
      {"0x10", 0},
      {"- 3", 0},
      {"007", 7},
      {"3 4", 3},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const Case &c : cases) {
    dir.Write(kIni, std::string("[Korvanel]\nkey=") + c.value + "\n");
    // The default of 77 is never expected, since the key is present: a value without a leading
    // number gives 0 instead. Numbers are decimal, so 0x10 stops at the x and gives 0, and a sign
    // must touch its digits. Too large a value stops at the int limits. The call returns an
    // unsigned number, and the cast turns it back into -5 and the like.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Korvanel", "key", 77, kIni)), c.expected)
        << "'" << c.value << "'";
  }
}

TEST_F(KernelProfile, StringsKeepTheirBytesAndAreCutToTheBuffer) {
  dir.Write(kIni, "[Korvanel]\n"
                  "  face  =  \"Liberation  Sans\"  \n"
                  "utf8=Gr\xC3\xBC\xC3\x9F Gott\r\n"
                  "empty=\n"
                  "tab=\tx\ty\t\n"
                  "eq=a=b\n");
  // Blanks around the key and the value are dropped, while the quotes and the two spaces inside
  // stay.
  EXPECT_EQ(Get("Korvanel", "face"), "\"Liberation  Sans\"");
  EXPECT_EQ(Get("Korvanel", "utf8"), "Gr\xC3\xBC\xC3\x9F Gott");
  // A key with nothing after the equals sign exists, so its value is empty and the default is not
  // used.
  EXPECT_EQ(Get("Korvanel", "empty", "Arial"), "");
  EXPECT_EQ(Get("Korvanel", "tab"), "x\ty");
  // The first equals sign separates key and value; later ones belong to the value.
  EXPECT_EQ(Get("Korvanel", "eq"), "a=b");
  // The size includes the NUL, so 6 leaves five characters: the quote and Libe.
  EXPECT_EQ(Get("Korvanel", "face", "", 6), "\"Libe");
  EXPECT_EQ(Get("Korvanel", "face", "", 1), "");
  // A default is cut in the same way: size 3 leaves two characters.
  EXPECT_EQ(Get("Korvanel", "missing", "Arial", 3), "Ar");
  char untouched[4] = "abc";
  // With size 0 there is no room even for a NUL, so the buffer must stay untouched.
  EXPECT_EQ(GetPrivateProfileString("Korvanel", "face", "", untouched, 0, kIni), 0);
  EXPECT_STREQ(untouched, "abc");
}

TEST_F(KernelProfile, AWriteKeepsEverythingElseAsItWas) {
  std::string before = "; Korvanel settings, edited by hand\n"
                       "\n"
                       "[Korvanel]\n"
                       "copies = 2 \n"
                       "; the margins\n"
                       "Left=100\n"
                       "\n"
                       "; next comes another program\n"
                       "[Other]\n"
                       "copies=9\n"
                       "junk line without equals\n";
  dir.Write(kIni, before);
  // The existing line keeps its own spelling of the key and the blanks around the equals sign; the
  // value changes and the blank after it goes.
  EXPECT_TRUE(WritePrivateProfileString("Korvanel", "COPIES", "3", kIni));
  // A new key goes right after the last key of its section, ahead of the empty line and the
  // comment that lead to [Other].
  EXPECT_TRUE(WritePrivateProfileString("korvanel", "top", "150", kIni));
  // A new section goes to the end of the file, set off by an empty line.
  EXPECT_TRUE(WritePrivateProfileString("New", "a", "1", kIni));
  EXPECT_EQ(dir.Read(kIni), "; Korvanel settings, edited by hand\n"
                            "\n"
                            "[Korvanel]\n"
                            "copies = 3\n"
                            "; the margins\n"
                            "Left=100\n"
                            "top=150\n"
                            "\n"
                            "; next comes another program\n"
                            "[Other]\n"
                            "copies=9\n"
                            "junk line without equals\n"
                            "\n"
                            "[New]\n"
                            "a=1\n");
  EXPECT_EQ(GetPrivateProfileInt("Other", "copies", 0, kIni), 9u);
  EXPECT_TRUE(Entries() == std::vector<std::string>{kIni}); // no temporary file left
}

TEST_F(KernelProfile, CrLfFilesStayCrLfAndALastLineGetsItsEnd) {
  dir.Write(kIni, "[Korvanel]\r\nleft=1");
  // The last line has no end yet. It must get one first, or the result would be left=1right=2 on a
  // single line.
  EXPECT_TRUE(WritePrivateProfileString("Korvanel", "right", "2", kIni));
  EXPECT_TRUE(WritePrivateProfileString("Fonts", "height", "67", kIni));
  EXPECT_EQ(dir.Read(kIni), "[Korvanel]\r\nleft=1\r\nright=2\r\n\r\n[Fonts]\r\nheight=67\r\n");
}

// A file saved by an editor that ends lines with CR alone must not read as
// one line; every kind of line end is kept by a write.
TEST_F(KernelProfile, CrLfAndALoneCrEndALineAsLfDoes) {
  struct {
    const char *name;
    const char *text;
    // The 1 turns into 5 and no line end may change. In the mixed case the final \n\r is an LF
    // that ends the line and a lone CR that ends an empty one. In the last case the line had no
    // end and gets none, because nothing is added after it.
    const char *afterWrite;
  } cases[] = {
      {"LF", "[Korvanel]\ncopies=2\nleft=1\n", "[Korvanel]\ncopies=2\nleft=5\n"},
      {"CR LF", "[Korvanel]\r\ncopies=2\r\nleft=1\r\n", "[Korvanel]\r\ncopies=2\r\nleft=5\r\n"},
      {"CR", "[Korvanel]\rcopies=2\rleft=1\r", "[Korvanel]\rcopies=2\rleft=5\r"},
      {"mixed", "[Korvanel]\rcopies=2\r\nleft=1\n\r", "[Korvanel]\rcopies=2\r\nleft=5\n\r"},
      {"CR, no last end", "[Korvanel]\rcopies=2\rleft=1", "[Korvanel]\rcopies=2\rleft=5"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(kIni, c.text);
    EXPECT_EQ(GetPrivateProfileInt("Korvanel", "copies", 1, kIni), 2u);
    EXPECT_EQ(Get("Korvanel", "left"), "1");
    EXPECT_TRUE(WritePrivateProfileString("Korvanel", "left", "5", kIni));
    EXPECT_EQ(dir.Read(kIni), c.afterWrite);
  }
  dir.Write("system.ini", "[windows]\rdevice=Office,CUPS,CUPS:\r");
  char device[64];
  // Office,CUPS,CUPS: has 6 + 1 + 4 + 1 + 5 = 17 characters, so the CR is not counted as part of
  // the value.
  EXPECT_EQ(GetProfileString("windows", "device", "", device, sizeof device), 17);
  dir.Write(kIni, "[Korvanel]\rleft=1\r");
  EXPECT_TRUE(WritePrivateProfileString("Korvanel", "right", "2", kIni));
  EXPECT_EQ(dir.Read(kIni), "[Korvanel]\rleft=1\rright=2\r") << "a new line takes the file's end";
}

TEST_F(KernelProfile, WritesCreateTheFolderAndTheFile) {
  // None of these three levels exists yet, so the write has to make them all.
  std::string folder = dir.File("config/deeper/korvanel");
  test::SetConfigFolder(folder);
  EXPECT_TRUE(WritePrivateProfileString("Korvanel", "typeface", "Liberation Sans", kIni));
  EXPECT_EQ(Get("Korvanel", "typeface"), "Liberation Sans");
  EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/" + kIni));

  // A name with a directory is taken as it is, '\' accepted.
  std::string other = dir.File("elsewhere.ini");
  std::string dos = other;
  // Turns the last separator into a backslash. Profile names accept it as a separator, unlike the
  // names given to _lopen.
  dos[dos.rfind('/')] = '\\';
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", dos.c_str()));
  // In a new file the first section has no empty line before it, and lines end with LF.
  EXPECT_EQ(dir.Read("elsewhere.ini"), "[S]\nk=v\n");
}

TEST_F(KernelProfile, LineBreaksAndNamesThatWouldReadBackWrongAreRefused) {
  std::string before = "[Korvanel]\nleft=1\n";
  dir.Write(kIni, before);
  struct Case {
    const char *section;
    const char *key;
    // A line break in a value would add lines of its own, here a whole [Evil] section. In a key,
    // a=b would read back as the key a, [x] as a section and ;x as a comment; a ] would end the
    // section name early.
    const char *value;
  } cases[] = {
      {"Korvanel", "left", "2\n[Evil]\nx=1"},
      {"Korvanel", "left", "2\r"},
      {"Korvanel", "le\nft", "2"},
      {"Korvanel", "a=b", "2"},
      {"Korvanel", "[x]", "2"},
      {"Korvanel", ";x", "2"},
      {"Korv]anel", "left", "2"},
      {"Korv\nanel", "left", "2"},
      {nullptr, "left", "2"},
  };
  for (const Case &c : cases) {
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, kIni)) << c.value;
    EXPECT_EQ(dir.Read(kIni), before);
  }
  // The file does not exist beforehand, so this shows that the check comes before anything is
  // created.
  EXPECT_FALSE(WritePrivateProfileString("Korvanel", "left", "2\n", "NEW.INI"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("NEW.INI")));
  EXPECT_FALSE(WritePrivateProfileString("Korvanel", "left", "2", ""));
  EXPECT_FALSE(WritePrivateProfileString("Korvanel", "left", "2", nullptr));
}

TEST_F(KernelProfile, AnUnwritablePlaceGivesFalseAndLeavesNothingBehind) {
  // A folder that cannot be made: its parent is a file.
  dir.Write("plain", "x");
  test::SetConfigFolder(dir.File("plain/korvanel"));
  EXPECT_FALSE(WritePrivateProfileString("Korvanel", "left", "2", kIni));
  EXPECT_EQ(dir.Read("plain"), "x");

  // A folder where no file can be made, even by root.
  test::SetConfigFolder("/proc/self");
  EXPECT_FALSE(WritePrivateProfileString("Korvanel", "left", "2", kIni));
  // Reading is no failure where the file is missing: the caller gets the default.
  EXPECT_EQ(GetPrivateProfileInt("Korvanel", "left", 300, kIni), 300u);

  // The file's place is taken by a folder: the rename fails, and the
  // temporary file goes again.
  test::SetConfigFolder(dir.path());
  std::filesystem::create_directory(dir.File(kIni));
  EXPECT_FALSE(WritePrivateProfileString("Korvanel", "left", "2", kIni));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File(kIni)));
  // A temporary file left after the failed rename would be a third entry.
  EXPECT_EQ(Entries().size(), 2u); // "plain" and the folder
}

TEST_F(KernelProfile, NullKeyDeletesTheSectionNullValueTheKey) {
  dir.Write(kIni, "[Korvanel]\nleft=1\nright=2\n\n; about Other\n[Other]\nx=1\n");
  // The key is found without regard to case for deletion too, and its whole line goes, not just
  // the value.
  EXPECT_TRUE(WritePrivateProfileString("Korvanel", "LEFT", nullptr, kIni));
  EXPECT_EQ(dir.Read(kIni), "[Korvanel]\nright=2\n\n; about Other\n[Other]\nx=1\n");
  // The header and the keys go, but the empty line and the comment after them stay, since they may
  // belong to the next section.
  EXPECT_TRUE(WritePrivateProfileString("korvanel", nullptr, nullptr, kIni));
  EXPECT_EQ(dir.Read(kIni), "\n; about Other\n[Other]\nx=1\n");
  // Deleting what is not there changes nothing and makes no file.
  EXPECT_TRUE(WritePrivateProfileString("Korvanel", "gone", nullptr, kIni));
  EXPECT_TRUE(WritePrivateProfileString("Gone", nullptr, nullptr, "NONE.INI"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("NONE.INI")));
}

TEST_F(KernelProfile, NullNamesListSectionsAndKeys) {
  dir.Write(kIni, "[A]\nx=1\ny=2\n[B]\n[a]\nz=3\n");
  char out[64];
  // [A] and [a] are one name, listed once in its first spelling. The count of 4 covers A and B
  // with a NUL each, but not the extra NUL that closes the list.
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", out, sizeof out, kIni), 4);
  // The length is given because the text has NULs inside, at which a plain string constructor
  // would stop.
  EXPECT_EQ(std::string(out, 5), std::string("A\0B\0\0", 5));
  // Where a section occurs twice, the first one answers: x and y are listed, z is not.
  EXPECT_EQ(GetPrivateProfileString("a", nullptr, "", out, sizeof out, kIni), 4);
  EXPECT_EQ(std::string(out, 5), std::string("x\0y\0\0", 5));
  // The full list needs five bytes: x, y, a NUL after each and the closing NUL. With four, y is
  // left out whole and the count is 2.
  EXPECT_EQ(GetPrivateProfileString("a", nullptr, "", out, 4, kIni), 2);
  EXPECT_EQ(std::string(out, 3), std::string("x\0\0", 3));
}

TEST_F(KernelProfile, WritingThroughALinkKeepsTheLink) {
  std::string real = dir.Write("real.ini", "[Korvanel]\nleft=1\n");
  std::filesystem::create_symlink(real, dir.File(kIni));
  // A rename onto the link's own name would put a plain file in its place, so the write has to
  // find the link's target and replace that.
  EXPECT_TRUE(WritePrivateProfileString("Korvanel", "left", "5", kIni));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File(kIni)));
  EXPECT_EQ(dir.Read("real.ini"), "[Korvanel]\nleft=5\n");
}

// A link is written through only to a regular file, which is replaced while
// the links stay. Anything else (a FIFO, a device, a folder, nothing at all)
// is never replaced: the write fails, names the file, and leaves it as it was.
TEST_F(KernelProfile, OnlyARegularFileIsReplacedThroughALink) {
  std::string real = dir.Write("real.ini", "[Korvanel]\nleft=1\n");
  std::filesystem::create_symlink(real, dir.File("middle.ini"));
  std::filesystem::create_symlink(dir.File("middle.ini"), dir.File("chain.ini"));
  // The chain has two steps, chain.ini to middle.ini to real.ini; both links must stay and the
  // file at the end must change.
  EXPECT_TRUE(WritePrivateProfileString("Korvanel", "left", "6", "chain.ini"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("chain.ini")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("middle.ini")));
  EXPECT_EQ(dir.Read("real.ini"), "[Korvanel]\nleft=6\n");

  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.File("folder"));
  struct Case {
    const char *name;
    std::string target; // what the link points to; empty: the profile is the fifo itself
    std::filesystem::file_type kept;
  };
  const Case cases[] = {
      {"a link to a FIFO", dir.File("fifo"), std::filesystem::file_type::fifo},
      {"a link to a folder", dir.File("folder"), std::filesystem::file_type::directory},
      {"a link to nothing", dir.File("missing.ini"), std::filesystem::file_type::not_found},
      {"a FIFO as the profile", "", std::filesystem::file_type::fifo},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string profile = dir.File("odd.ini");
    // Clears away the profile of the round before. Removing a link does not touch what it points
    // to, so the FIFO and the folder remain for the checks at the end.
    std::filesystem::remove(profile);
    if (c.target.empty()) {
      ASSERT_EQ(mkfifo(profile.c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink(c.target, profile);
    }
    // The object that must survive: the link's target, or the profile itself when it is the FIFO.
    const std::string what = c.target.empty() ? profile : c.target;
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileString("Korvanel", "left", "7", "odd.ini"));
    char text[2 * FILENAME_MAX] = "";
    GetFailureText(text, sizeof text);
    const std::string said = text;
    EXPECT_NE(GetLastError(), 0u);
    // The message has to name the profile the caller asked for, which is the link and not its
    // target.
    EXPECT_NE(said.find(profile), std::string::npos) << said;
    // symlink_status does not follow links, so it reports on this very object. For the missing
    // target, not_found shows that the write did not create it through the link.
    EXPECT_EQ(std::filesystem::symlink_status(what).type(), c.kept);
    if (!c.target.empty()) {
      EXPECT_TRUE(std::filesystem::is_symlink(profile));
    }
  }
  std::vector<std::string> names = Entries();
  std::sort(names.begin(), names.end());
  // odd.ini is left from the last round, and missing.ini is absent because the write through its
  // link was refused.
  EXPECT_EQ(names, (std::vector<std::string>{"chain.ini", "fifo", "folder", "middle.ini", "odd.ini",
                                             "real.ini"}))
      << "no temporary file is left";
}

TEST_F(KernelProfile, TheSystemProfileIsSystemIniAndNamesTheDefaultPrinter) {
  char device[128];
  EXPECT_GT(GetProfileString("windows", "device", "", device, sizeof device), 0);
  // No system.ini exists yet and the default passed is empty, so the name must come from the
  // system's default device.
  EXPECT_EQ(std::string(device), internal::DefaultDeviceString());

  EXPECT_TRUE(WriteProfileString("windows", "device", "Office,CUPS,CUPS:"));
  EXPECT_EQ(dir.Read("system.ini"), "[windows]\ndevice=Office,CUPS,CUPS:\n");
  // Once the file has a device entry, that entry is used instead, found without regard to case.
  EXPECT_EQ(GetProfileString("WINDOWS", "Device", "", device, sizeof device), 17);
  EXPECT_STREQ(device, "Office,CUPS,CUPS:");
  // Size 7 is just enough for the six letters of Office and the NUL.
  EXPECT_EQ(GetProfileString("windows", "device", "", device, 7), 6);
  EXPECT_STREQ(device, "Office");

  // A device and its port can serve as a section name: blanks, commas and colons are allowed in
  // it.
  EXPECT_TRUE(WriteProfileString("PDF Printer,PDF:", "resolution", "600"));
  EXPECT_EQ(GetProfileInt("pdf printer,pdf:", "RESOLUTION", 300), 600u);
  EXPECT_EQ(GetProfileInt("PDF Printer,PDF:", "missing", 300), 300u);
  EXPECT_EQ(GetProfileString("windows", "other", "dflt", device, sizeof device), 4);
}

TEST_F(KernelProfile, TheFolderComesFromTheEnvironment) {
  // Drops the folder set by SetUp, which would otherwise hide the environment variables.
  test::SetConfigFolder("");
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", dir.File("xdg").c_str());
    EXPECT_TRUE(WritePrivateProfileString("Korvanel", "left", "1", kIni));
    // The folder korvanel is added below XDG_CONFIG_HOME; neither it nor xdg existed before the
    // write.
    EXPECT_EQ(dir.Read("xdg/korvanel/KORVANEL.INI"), "[Korvanel]\nleft=1\n");
  }
  // Unset, empty and relative values are all ignored in favour of .config below HOME. A relative
  // path would make the folder depend on the current directory.
  for (const char *xdg : {static_cast<const char *>(nullptr), "", "relative/path"}) {
    ScopedEnv noXdg("XDG_CONFIG_HOME", xdg);
    ScopedEnv home("HOME", dir.File("home").c_str());
    EXPECT_TRUE(WritePrivateProfileString("Korvanel", "right", "2", kIni));
    // The second and third rounds find the file of the first and set the same value again, so the
    // text stays the same.
    EXPECT_EQ(dir.Read("home/.config/korvanel/KORVANEL.INI"), "[Korvanel]\nright=2\n");
  }
}

// The configuration folder and the PDF printer's relative folders start from
// the one home folder: $HOME, else the user's entry in the password database.
TEST_F(KernelProfile, TheHomeFolderIsHomeElseThePasswordDatabases) {
  const passwd *user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  ASSERT_NE(user->pw_dir, nullptr);
  // Copied at once, because getpwuid returns storage that a later call may overwrite, and
  // HomeFolder may need the password database too.
  const std::string fromDatabase = user->pw_dir;
  const struct {
    const char *home;
    std::string expected;
  } cases[] = {
      {"/srv/someone", "/srv/someone"},
      {"", fromDatabase},
      {nullptr, fromDatabase},
  };
  test::SetConfigFolder("");
  // Stays unset for the whole test, so that ConfigFolder has to build its path from the home
  // folder.
  ScopedEnv noXdg("XDG_CONFIG_HOME", nullptr);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.home != nullptr ? c.home : "(unset)");
    ScopedEnv home("HOME", c.home);
    // These calls just work out a path, so /srv/someone need not exist. An empty HOME is treated
    // like an unset one, and both fall back to the database.
    EXPECT_EQ(win::kernel::HomeFolder(), c.expected);
    EXPECT_EQ(win::kernel::ConfigFolder(), c.expected + "/.config/korvanel");
  }
}

} // namespace
