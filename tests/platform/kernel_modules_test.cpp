// Modules and the system directory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/api.h"
#include "tests/support/scoped_env.h"

namespace {

std::string SystemDirectory() {
  char folder[4096];
  UINT n = GetSystemDirectory(folder, sizeof folder);
  return std::string(folder, n);
}

TEST(KernelModules, SystemDirectoryIsTheDriversFolderFromTheEnvironment) {
  ScopedEnv env("KORVANEL_DRIVERS", "/opt/some where/drivers");
  EXPECT_EQ(SystemDirectory(), "/opt/some where/drivers");

  char small[8] = "xxxxxxx";
  EXPECT_EQ(GetSystemDirectory(small, sizeof small), 0u);
  char exact[24]; // 23 characters and the NUL
  EXPECT_EQ(GetSystemDirectory(exact, sizeof exact), 23u);
  EXPECT_EQ(GetSystemDirectory(exact, 23), 0u);
}

TEST(KernelModules, SystemDirectoryWithoutTheEnvironmentIsBesideOrBelowTheProgram) {
  ScopedEnv env("KORVANEL_DRIVERS", nullptr);
  std::string folder = SystemDirectory();
  ASSERT_FALSE(folder.empty());
  // The test programs live in build/tests, which has no drivers folder of
  // its own: the installed layout relative to the executable is used.
  EXPECT_NE(folder.find("drivers"), std::string::npos) << folder;
  EXPECT_EQ(folder.find(".."), std::string::npos) << folder;
}

TEST(KernelModules, LoadsADriverAndCountsLoads) {
  // A '\' is part of a name, not a separator.
  EXPECT_EQ(LoadLibrary((SystemDirectory() + "\\TEST.DRV").c_str()), 0u);
  std::string path = SystemDirectory() + "/TEST.DRV";
  HMODULE first = LoadLibrary(path.c_str());
  ASSERT_NE(first, 0u) << path;
  HMODULE second = LoadLibrary(path.c_str());
  EXPECT_EQ(second, first);

  FreeLibrary(second);
  // Still loaded once: the handle is still good.
  EXPECT_EQ(GetProcAddress(first, "no_such_entry_anywhere"), nullptr);
  HMODULE third = LoadLibrary(path.c_str());
  EXPECT_EQ(third, first);
  FreeLibrary(third);
  FreeLibrary(first);
}

TEST(KernelModules, FindsEntriesByNameAndRefusesStaleHandles) {
  HMODULE libm = LoadLibrary("libm.so.6");
  ASSERT_NE(libm, 0u);
  auto cosine = reinterpret_cast<double (*)(double)>(GetProcAddress(libm, "cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(GetProcAddress(libm, "no_such_entry_anywhere"), nullptr);
  EXPECT_EQ(GetProcAddress(libm, MAKEINTRESOURCE(1)), nullptr);

  FreeLibrary(libm);
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(libm, "cos"), nullptr);
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_EQ(GetProcAddress(0, "cos"), nullptr);
  EXPECT_EQ(GetProcAddress(0xBEEF, "cos"), nullptr);
}

TEST(KernelModules, ReportsAFileThatCannotBeLoaded) {
  for (const char *path : {"/no/such/file.DRV", "", "/etc/passwd"}) {
    SetLastError(0);
    EXPECT_EQ(LoadLibrary(path), 0u) << path;
    EXPECT_NE(GetLastError(), 0u) << path;
  }
  EXPECT_EQ(LoadLibrary(nullptr), 0u);
}

} // namespace
