// The default printer read from [windows] device= of system.ini, and opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "drivers/test/test_driver.h"
#include "output/printer.h"
#include "platform/testing/seams.h"
#include "tests/support/temp_folder.h"

namespace {

// Each test reads its own system.ini from a temporary folder and works on the global appstate,
// which is saved before the test and restored after it.
class PrinterTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = appstate;
    test::SetConfigFolder(folder_.path());
  }

  void TearDown() override { appstate = saved_; }

  void WriteDevice(const std::string &value) {
    // Opening the file truncates it, so each call replaces the previous value. The temporary
    // stream closes at the end of the statement, so the value is on disk before ReadPrinterName
    // runs.
    std::ofstream(folder_.File("system.ini")) << "[windows]\ndevice=" << value << "\n";
  }

  TempFolder folder_;
  APPSTATE saved_;
};

struct NameCase {
  const char *what;
  std::string value;
  std::string device, driver, port;
};

TEST_F(PrinterTest, SplitsTheValueIntoDeviceDriverAndPort) {
  // The 11 is the length of ",CUPS,CUPS:" and the 1 is the terminator, so the whole value is
  // DEVICE_BYTES - 1 characters, the longest that is accepted.
  const std::string longName(DEVICE_BYTES - 1 - 11, 'q'); // with ",CUPS,CUPS:" it just fits
  const NameCase cases[] = {
      {"three parts", "PDF Printer,PDF,PDF:", "PDF Printer", "PDF", "PDF:"},
      {"a comma inside the port ends it", "Office,CUPS,lpt,1", "Office", "CUPS", "lpt"},
      {"a CUPS queue name of any length that fits", longName + ",CUPS,CUPS:", longName, "CUPS",
       "CUPS:"},
      {"a value with no commas names no driver", "Lonely", "Lonely", "", ""},
      {"empty parts", ",,", "", "", ""},
  };
  for (const NameCase &c : cases) {
    SCOPED_TRACE(c.what);
    // A longer value first, so that nothing of it may show through.
    WriteDevice("Earlier Printer With A Long Name,EARLIER,EARLIER:");
    ReadPrinterName();
    WriteDevice(c.value);
    ReadPrinterName();
    EXPECT_EQ(PrinterDeviceName(), c.device);
    EXPECT_EQ(PrinterDriverName(), c.driver);
    EXPECT_EQ(PrinterPortName(), c.port);
  }
}

TEST_F(PrinterTest, AValueTooLongForTheBufferIsRefusedNotCut) {
  // DEVICE_BYTES characters are one too many, because the terminator needs a byte as well.
  for (std::size_t length : {static_cast<std::size_t>(DEVICE_BYTES), std::size_t{5000}}) {
    SCOPED_TRACE(length);
    // A valid printer is read first, so the empty names below prove that a refusal clears the old
    // value.
    WriteDevice("Test,TEST,TEST:");
    ReadPrinterName();
    std::string value = "Queue,CUPS,CUPS:";
    // Padding at the front brings the value to exactly the wanted length and leaves both commas in
    // place: for 5000, the 16 characters get 4984 more. Only the length can then be the reason for
    // the refusal.
    value.insert(0, length - value.size(), 'q');
    WriteDevice(value);
    ReadPrinterName();
    EXPECT_STREQ(PrinterDeviceName(), "");
    EXPECT_STREQ(PrinterDriverName(), "");
    EXPECT_STREQ(PrinterPortName(), "");
    EXPECT_EQ(OpenPrinterDC(), 0u);
  }
}

TEST_F(PrinterTest, AccessorsStayInsideABufferWithoutSeparators) {
  // No byte is a terminator, so the names checked here must come back empty, not run past the
  // buffer.
  std::memset(appstate.szDevice, 'x', sizeof appstate.szDevice);
  EXPECT_STREQ(PrinterDeviceName(), "");
  EXPECT_STREQ(PrinterDriverName(), "");
  // One terminator in the last byte makes the whole buffer the device name, and no room is left
  // for a driver or port.
  appstate.szDevice[DEVICE_BYTES - 1] = '\0';
  EXPECT_EQ(std::strlen(PrinterDeviceName()), static_cast<std::size_t>(DEVICE_BYTES - 1));
  EXPECT_STREQ(PrinterDriverName(), "");
  EXPECT_STREQ(PrinterPortName(), "");
}

TEST_F(PrinterTest, OpensTheNamedDriverWithDeviceAndPort) {
  ASSERT_TRUE(testdrv::Loaded());
  // Drops earlier records, so that calls[0] is the open made by this test.
  testdrv::Reset();
  WriteDevice("Bench Printer,TEST,TEST:");
  ReadPrinterName();
  HDC printer = OpenPrinterDC();
  ASSERT_NE(printer, 0u);
  EXPECT_EQ(GetDeviceCaps(printer, LOGPIXELSY), 300);
  DeleteDC(printer);
  std::vector<testdrv::Call> calls = testdrv::Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].kind, testdrv::CallKind::Open);
  EXPECT_EQ(calls[0].text, "Bench Printer");
  EXPECT_EQ(calls[0].port, "TEST:");
  EXPECT_EQ(testdrv::OpenDevices(), 0);
}

TEST_F(PrinterTest, AChangedProfileIsReadAgainAndAMissingDriverOpensNothing) {
  WriteDevice("Test,TEST,TEST:");
  ReadPrinterName();
  HDC printer = OpenPrinterDC();
  EXPECT_NE(printer, 0u);
  DeleteDC(printer);
  WriteDevice("Gone,NOSUCH,NONE:");
  ReadPrinterName();
  // Reading does not check that the driver exists; the name is kept as written and the failure
  // shows only on opening.
  EXPECT_STREQ(PrinterDriverName(), "NOSUCH");
  EXPECT_EQ(OpenPrinterDC(), 0u);
}

} // namespace
