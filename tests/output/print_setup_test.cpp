// Print Setup: the driver's DEVICEMODE from the system directory, called with
// the main window, its module, the device and the port; the module released
// afterwards; the preview invalidated in every case.
#include "output/printer_setup.h"
#include "tests/output/print_fixture.h"

namespace {

using testdrv::CallKind;
using PrintSetupTest = PrintFixture;

bool PaintPending(HWND hwnd) {
  MSG msg;
  return PeekMessage(&msg, hwnd, WM_PAINT, WM_PAINT, PM_NOREMOVE) != FALSE;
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

} // namespace
