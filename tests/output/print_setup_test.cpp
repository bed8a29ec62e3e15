// Print Setup: the driver's DEVICEMODE from the system directory, called with
// the main window, its module, the device and the port; the module released
// afterwards; the preview invalidated in every case.
#include "output/printer_setup.h"

#include <cstring>
#include <filesystem>

#include "output/printer.h"
#include "tests/output/print_fixture.h"

namespace {

using testdrv::CallKind;
using PrintSetupTest = PrintFixture;

bool PaintPending(HWND hwnd) {
  MSG msg;
  return PeekMessage(&msg, hwnd, WM_PAINT, WM_PAINT, PM_NOREMOVE) != FALSE;
}

// szDevice as ReadPrinterName leaves it for "device,driver,port".
void SetDevice(const std::string &device, const std::string &driver, const std::string &port) {
  std::string value = device + '\0' + driver + '\0' + port;
  ASSERT_LT(value.size(), sizeof appstate.szDevice);
  std::memset(appstate.szDevice, 0, sizeof appstate.szDevice);
  std::memcpy(appstate.szDevice, value.data(), value.size());
}

std::string DriversFolderName() {
  char dir[4096];
  GetSystemDirectory(dir, sizeof dir);
  return std::filesystem::path(dir).filename().string();
}

TEST_F(PrintSetupTest, ShowsTheDriversDialogEachTimeAndReleasesTheModule) {
  ASSERT_GT(appstate.rcClient.right, 0) << "the first paint records the preview's rectangle";
  for (int time = 1; time <= 2; ++time) {
    ValidateRect(hwnd_, nullptr);
    CmdPrintSetup(hwnd_);
    auto calls = testdrv::Calls();
    ASSERT_EQ(Count(CallKind::DeviceMode), time);
    const auto &call = calls.back();
    EXPECT_EQ(call.kind, CallKind::DeviceMode);
    EXPECT_EQ(call.text, "Test Printer");
    EXPECT_EQ(call.port, "TEST:");
    EXPECT_EQ(appstate.hDriver, 0u) << "the module is released once its dialog closed";
    EXPECT_TRUE(PaintPending(hwnd_));
  }
}

TEST_F(PrintSetupTest, DriverThatCannotBeLoadedShowsNothingButStillRedraws) {
  struct {
    const char *name;
    const char device[40];
  } cases[] = {
      {"no such driver", "Gone\0NOSUCH\0NOSUCH:"},
      {"no default printer", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::copy(std::begin(c.device), std::end(c.device), appstate.szDevice);
    ValidateRect(hwnd_, nullptr);
    CmdPrintSetup(hwnd_);
    EXPECT_EQ(Count(CallKind::DeviceMode), 0);
    EXPECT_EQ(appstate.hDriver, 0u);
    EXPECT_TRUE(PaintPending(hwnd_));
  }
}

// Print and Print Setup take a driver name from the system profile: both
// load only a plain module name, never a path that climbs out of the
// system directory, even one that leads to a real driver.
TEST_F(PrintSetupTest, PrintAndPrintSetupLoadTheSameDriverNames) {
  const std::string climbing = "../" + DriversFolderName() + "/TEST";
  char dir[4096];
  GetSystemDirectory(dir, sizeof dir);
  ASSERT_TRUE(std::filesystem::exists(std::string(dir) + "/" + climbing + ".DRV"))
      << "the climbing name must lead to a real module";
  struct {
    std::string driver;
    bool loads;
  } cases[] = {
      {"TEST", true}, {climbing, false}, {"./TEST", false}, {"TEST ", false}, {"TE\\ST", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.driver);
    SetDevice("Test Printer", c.driver, "TEST:");
    HDC printer = OpenPrinterDC();
    EXPECT_EQ(printer != 0, c.loads) << "Print";
    if (printer != 0)
      DeleteDC(printer);
    const int shownBefore = Count(CallKind::DeviceMode);
    CmdPrintSetup(hwnd_);
    EXPECT_EQ(Count(CallKind::DeviceMode) - shownBefore, c.loads ? 1 : 0) << "Print Setup";
  }
}

} // namespace
