// The watch on the default device: a change of the resulting [windows]
// device= value reaches the windows as WM_WININICHANGE, once per change.
#include <dlfcn.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/internal/default_device.h"
#include "platform/testing/seams.h"
#include "tests/drivers/pdf_driver_fixture.h"

namespace drivertest {
namespace {

std::vector<std::string> sections;

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WININICHANGE)
    sections.emplace_back(lParam ? reinterpret_cast<const char *>(lParam) : "");
  return DefWindowProc(hwnd, message, wParam, lParam);
}

bool PumpUntil(const std::function<bool()> &cond, std::chrono::seconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    MSG msg;
    // Waits for the next message (the watch posts one), or a moment.
    if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    } else {
      win::test::PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  return true;
}

class DefaultDeviceWatch : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = std::filesystem::temp_directory_path() / "korvanel-watch.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    config_ = root_ / "config";
    std::filesystem::create_directories(config_);
    win::test::SetConfigFolder(config_.string());
    BeforeTheWindows();
    HINSTANCE inst = CreateInstance(nullptr);
    ASSERT_NE(inst, 0u);
    WNDCLASS cls{};
    cls.lpfnWndProc = RecordingProc;
    cls.hInstance = inst;
    cls.lpszClassName = "WatchTest";
    RegisterClass(&cls);
    hwnd_ = CreateWindow("WatchTest", "watch", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, inst,
                         nullptr);
    ASSERT_NE(hwnd_, 0u);
    sections.clear();
  }
  // The first window starts the watch (and reads the device).
  virtual void BeforeTheWindows() {}
  void TearDown() override {
    if (hwnd_)
      DestroyWindow(hwnd_);
    win::test::SetConfigFolder("");
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path root_, config_;
  HWND hwnd_ = 0;
};

TEST_F(DefaultDeviceWatch, EditingTheDeviceInSystemIniTellsTheWindows) {
  win::internal::StartDefaultDeviceWatch();
  ASSERT_TRUE(WriteProfileString("windows", "device", "Other,PDF,PDF:"));
  ASSERT_TRUE(PumpUntil([] { return !sections.empty(); }, std::chrono::seconds(10)));
  EXPECT_EQ(sections, std::vector<std::string>{"windows"});

  // A write that changes some other key changes no device: no message.
  ASSERT_TRUE(WriteProfileString("PDF Printer,PDF:", "paper", "A4"));
  // An edit made by hand (a new file renamed over the old) is seen too.
  {
    std::ofstream edit(config_ / "system.ini.new");
    edit << "[windows]\ndevice=Third,PDF,PDF:\n";
  }
  std::filesystem::rename(config_ / "system.ini.new", config_ / "system.ini");
  ASSERT_TRUE(PumpUntil([] { return sections.size() >= 2; }, std::chrono::seconds(10)));
  EXPECT_EQ(sections, (std::vector<std::string>{"windows", "windows"}));

  // Removing the value falls back to the default printer: a change again.
  ASSERT_TRUE(WriteProfileString("windows", "device", nullptr));
  ASSERT_TRUE(PumpUntil([] { return sections.size() >= 3; }, std::chrono::seconds(10)));
  char device[256] = "";
  GetProfileString("windows", "device", "", device, sizeof device);
  EXPECT_EQ(std::string(device), win::internal::DefaultDeviceString());
}

// Whether a shared object is loaded in this process.
bool Loaded(const std::string &name) {
  void *module = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (module)
    dlclose(module);
  return module != nullptr;
}

bool CupsDriverLoaded() {
  char folder[1024];
  GetSystemDirectory(folder, sizeof folder);
  return Loaded(std::string(folder) + "/CUPS.DRV");
}

class NamedDeviceWatch : public DefaultDeviceWatch {
protected:
  void BeforeTheWindows() override {
    ASSERT_TRUE(WriteProfileString("windows", "device", "Named,PDF,PDF:"));
  }
};

// A system.ini that names a printer needs nothing of CUPS: the driver (and
// libcups with it) is loaded only once the default printer is asked for.
TEST_F(NamedDeviceWatch, TheCupsDriverLoadsOnlyWhenTheDefaultIsNeeded) {
  win::internal::StartDefaultDeviceWatch();
  char device[256] = "";
  GetProfileString("windows", "device", "", device, sizeof device);
  EXPECT_EQ(std::string(device), "Named,PDF,PDF:");
  win::test::PumpMessages();
  EXPECT_FALSE(CupsDriverLoaded());
  EXPECT_FALSE(Loaded("libcups.so.2"));

  ASSERT_TRUE(WriteProfileString("windows", "device", nullptr));
  ASSERT_TRUE(PumpUntil([] { return !sections.empty(); }, std::chrono::seconds(10)));
  EXPECT_TRUE(CupsDriverLoaded());
  GetProfileString("windows", "device", "", device, sizeof device);
  EXPECT_EQ(std::string(device), win::internal::DefaultDeviceString());
}

} // namespace
} // namespace drivertest
