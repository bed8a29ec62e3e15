// Resources of an instance and the string table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/api.h"
#include "platform/internal/instance.h"

namespace {

constexpr char kHelpOne[] = "General help.";
constexpr char kHelpTen[] = "Open a file.";
constexpr char kIniName[] = "KORVANEL.INI";
constexpr char kLong[] = "0123456789";
constexpr MENUTEMPLATE kMenu{nullptr, 0};

// Each row gives the type first and the name second, the reverse of FindResource's argument order.
// The sizes come from sizeof, so the closing NUL is counted. The two RT_STRING rows are the
// strings LoadString finds under ids 0 and 3.
const RESOURCE kEntries[] = {
    {MAKEINTRESOURCE(101), MAKEINTRESOURCE(1), kHelpOne, sizeof kHelpOne},
    {MAKEINTRESOURCE(101), MAKEINTRESOURCE(10), kHelpTen, sizeof kHelpTen},
    {RT_STRING, MAKEINTRESOURCE(0), kIniName, sizeof kIniName},
    {RT_STRING, MAKEINTRESOURCE(3), kLong, sizeof kLong},
    {RT_MENU, "Korvanel", &kMenu, 0},
    {"HELPTYPE", "Topic", kHelpOne, sizeof kHelpOne},
};
const RESOURCESCRIPT kScript{kEntries, std::size(kEntries)};

class KernelResources : public testing::Test {
protected:
  // Runs anew for each test, since every test gets its own fixture object. All these instances
  // share kScript.
  HINSTANCE inst = internal::RegisterInstance(&kScript);
};

TEST_F(KernelResources, FindsByNumberAndByNameWithoutRegardToCase) {
  ASSERT_NE(inst, 0u);
  EXPECT_EQ(internal::InstanceResources(inst), &kScript);

  // The last column is compared by address, not by content: locking a loaded resource must give
  // the script's own array, not a copy of it.
  struct Case {
    LPCSTR name;
    LPCSTR type;
    const void *data;
  } cases[] = {
      {MAKEINTRESOURCE(1), MAKEINTRESOURCE(101), kHelpOne},
      {MAKEINTRESOURCE(10), MAKEINTRESOURCE(101), kHelpTen},
      {"KORVANEL", RT_MENU, &kMenu},
      {"korvanel", RT_MENU, &kMenu},
      {"topic", "helptype", kHelpOne},
      {"TOPIC", "HelpType", kHelpOne},
  };
  for (const Case &c : cases) {
    HRSRC res = FindResource(inst, c.name, c.type);
    ASSERT_NE(res, 0u);
    HGLOBAL loaded = LoadResource(inst, res);
    ASSERT_NE(loaded, 0u);
    EXPECT_EQ(LockResource(loaded), c.data);
    GlobalUnlock(loaded);
    EXPECT_TRUE(FreeResource(loaded));
  }
}

TEST_F(KernelResources, MissesGiveZero) {
  EXPECT_EQ(FindResource(inst, MAKEINTRESOURCE(90), MAKEINTRESOURCE(101)), 0u);
  EXPECT_EQ(FindResource(inst, MAKEINTRESOURCE(1), RT_MENU), 0u);
  // One letter short of a real name, so a match on a prefix alone would show up here.
  EXPECT_EQ(FindResource(inst, "KORVANE", RT_MENU), 0u);
  EXPECT_EQ(FindResource(inst, "Korvanel", "4"), 0u); // a number is not its digits
  EXPECT_EQ(FindResource(0, MAKEINTRESOURCE(1), MAKEINTRESOURCE(101)), 0u);
  EXPECT_EQ(FindResource(0xFFF0, MAKEINTRESOURCE(1), MAKEINTRESOURCE(101)), 0u);
}

TEST_F(KernelResources, LoadedResourceIsAGlobalBlockOfItsSize) {
  HRSRC res = FindResource(inst, MAKEINTRESOURCE(10), MAKEINTRESOURCE(101));
  // Finding the same entry twice gives the same handle.
  EXPECT_EQ(FindResource(inst, MAKEINTRESOURCE(10), MAKEINTRESOURCE(101)), res);
  // "Open a file." has 12 characters, so the size with its NUL is 13.
  EXPECT_EQ(SizeofResource(inst, res), sizeof kHelpTen);
  HGLOBAL loaded = LoadResource(inst, res);
  EXPECT_EQ(GlobalSize(loaded), sizeof kHelpTen);
  // The block stands for constant data in the script, so it can't be resized. The lock that
  // follows shows that the refusal leaves it usable.
  EXPECT_EQ(GlobalReAlloc(loaded, 100, 0), 0u);
  EXPECT_STREQ(static_cast<const char *>(LockResource(loaded)), kHelpTen);
  GlobalUnlock(loaded);
  EXPECT_TRUE(FreeResource(loaded));
  // The first call ended the handle, so a second free is refused and a lock gives null.
  EXPECT_FALSE(FreeResource(loaded));
  EXPECT_EQ(LockResource(loaded), nullptr);

  // A resource handle belongs to its instance.
  HINSTANCE other = internal::RegisterInstance(&kScript);
  // Both instances were registered with the same script, so only the owner differs: res must not
  // be accepted merely because the entry exists there too.
  EXPECT_EQ(LoadResource(other, res), 0u);
  EXPECT_EQ(SizeofResource(other, res), 0u);
  EXPECT_EQ(LoadResource(inst, 0), 0u);
  // An ordinary block is not a resource.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  // FreeResource must leave the block alone when it refuses it. GlobalFree then still succeeds,
  // which it reports with 0.
  EXPECT_FALSE(FreeResource(block));
  EXPECT_EQ(GlobalFree(block), 0u);
}

// The size counts the NUL and the result does not. The ten digits of string 3 need a size of 11;
// with 10 the text is cut to nine, and with 1 only the NUL fits. An id that isn't in the table,
// such as 7, gives an empty string and 0.
TEST_F(KernelResources, LoadStringCutsToTheBuffer) {
  struct Case {
    UINT id;
    int size;
    int length;
    const char *text;
  } cases[] = {
      {0, 40, 12, "KORVANEL.INI"},
      {3, 11, 10, "0123456789"},
      {3, 10, 9, "012345678"},
      {3, 2, 1, "0"},
      {3, 1, 0, ""},
      {7, 40, 0, ""},
  };
  for (const Case &c : cases) {
    char out[64];
    // Filled with a visible character so that the NUL can only come from LoadString, even when the
    // text is empty.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(LoadString(inst, c.id, out, c.size), c.length) << c.id << " " << c.size;
    EXPECT_STREQ(out, c.text) << c.id << " " << c.size;
  }
  char out[4] = "abc";
  // With a size of 0 not even the NUL may be written, so the old text stays.
  EXPECT_EQ(LoadString(inst, 0, out, 0), 0);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(LoadString(0, 0, out, sizeof out), 0);
}

TEST(KernelInstances, EachRegistrationIsItsOwnInstance) {
  HINSTANCE a = internal::RegisterInstance(&kScript);
  HINSTANCE b = internal::RegisterInstance(nullptr);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_LE(a, 0xFFFFu);
  // Registering a null script still gives a script to look in, one with no entries. A null result
  // is kept for handles that name no instance.
  ASSERT_NE(internal::InstanceResources(b), nullptr);
  EXPECT_EQ(internal::InstanceResources(b)->count, 0u);
  EXPECT_EQ(internal::InstanceResources(0), nullptr);
  EXPECT_EQ(internal::InstanceResources(0xFFFF), nullptr);
}

} // namespace
