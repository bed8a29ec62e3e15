// The CUPS printer and the default device when the print server is gone or
// hangs: failures come within about a second, and the PDF printer stands in.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>

#include "platform/internal/default_device.h"
#include "tests/drivers/pdf_driver_fixture.h"

namespace drivertest {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kAboutASecond = std::chrono::milliseconds(2500);

class CupsOffline : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = std::filesystem::temp_directory_path() / "korvanel-cups-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Each test runs in a process of its own: libcups reads this once.
    setenv("CUPS_SERVER", (root_ / "cups.sock").c_str(), 1);
    setenv("HOME", root_.c_str(), 1);
  }
  void TearDown() override {
    if (listener_ >= 0)
      close(listener_);
    std::filesystem::remove_all(root_);
  }
  // A server that takes connections and never answers.
  void listenWithoutAnswering() {
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener_, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = (root_ / "cups.sock").string();
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    path.copy(addr.sun_path, path.size());
    ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener_, 16), 0);
  }

  std::filesystem::path root_;
  int listener_ = -1;
};

TEST_F(CupsOffline, OpeningFailsWithinAboutASecond) {
  const win::drv::PrinterDriver *driver = LoadDriver("CUPS");
  ASSERT_NE(driver, nullptr);
  const auto start = Clock::now();
  EXPECT_EQ(driver->open("korvanel-test", "CUPS:"), nullptr);
  EXPECT_LT(Clock::now() - start, kAboutASecond);
  // The failure is remembered for a while: the next open does not wait.
  const auto again = Clock::now();
  EXPECT_EQ(driver->open("korvanel-test", "CUPS:"), nullptr);
  EXPECT_LT(Clock::now() - again, std::chrono::milliseconds(200));
}

TEST_F(CupsOffline, HungServerDoesNotHangTheOpen) {
  listenWithoutAnswering();
  const win::drv::PrinterDriver *driver = LoadDriver("CUPS");
  ASSERT_NE(driver, nullptr);
  const auto start = Clock::now();
  EXPECT_EQ(driver->open("korvanel-test", "CUPS:"), nullptr);
  EXPECT_LT(Clock::now() - start, kAboutASecond);
}

// With no server, or one that never answers, the driver says it cannot ask
// (not that there is no default), within about a second.
TEST_F(CupsOffline, TheDefaultQueueCannotBeAskedWithinAboutASecond) {
  const win::drv::PrinterDriver *driver = LoadDriver("CUPS");
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(driver->defaultQueue, nullptr);
  for (bool hung : {false, true}) {
    SCOPED_TRACE(hung ? "a server that never answers" : "no server");
    if (hung)
      listenWithoutAnswering();
    char queue[64] = "stale";
    const auto start = Clock::now();
    EXPECT_LT(driver->defaultQueue(queue, sizeof queue, 1000), 0);
    EXPECT_LT(Clock::now() - start, kAboutASecond);
    EXPECT_EQ(std::string(queue), "");
  }
}

TEST_F(CupsOffline, DefaultDeviceIsThePdfPrinter) {
  const auto start = Clock::now();
  EXPECT_EQ(win::internal::DefaultDeviceString(), "PDF Printer,PDF,PDF:");
  EXPECT_LT(Clock::now() - start, kAboutASecond);
}

TEST_F(CupsOffline, DefaultDeviceIsThePdfPrinterWhenTheServerHangs) {
  listenWithoutAnswering();
  const auto start = Clock::now();
  EXPECT_EQ(win::internal::DefaultDeviceString(), "PDF Printer,PDF,PDF:");
  EXPECT_LT(Clock::now() - start, kAboutASecond);
  // Later calls answer from the cache at once.
  const auto again = Clock::now();
  win::internal::DefaultDeviceString();
  EXPECT_LT(Clock::now() - again, std::chrono::milliseconds(100));
}

} // namespace
} // namespace drivertest
