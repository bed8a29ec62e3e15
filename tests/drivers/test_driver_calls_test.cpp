// The test driver through the GDI core: opening, geometry, documents and the
// abort procedure, as the driver records them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/test/test_driver.h"
#include "platform/api.h"
#include "tests/support/test_env.h"

namespace {

using testdrv::CallKind;

// Each test sets up the recording driver, goes through CreateDC, Escape and DeleteDC as a program
// would, and then compares the calls the driver wrote down, in order, with what the GDI core
// should have passed on. The abort procedure's answers are queued beforehand in one static list,
// and what it was asked is collected in another.
class TestDriverCalls : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a driver that did not load is
    // reported here with its path and not as a row of failed CreateDC calls.
    ASSERT_TRUE(testdrv::Loaded()) << testdrv::ModulePath();
    testdrv::Reset();
    // Static members outlive the fixture object, and the driver's Reset does not know them, so
    // leftovers from the test before are dropped here.
    answers.clear();
    seen.clear();
  }

  // The configuration goes in before CreateDC, because settings such as failOpen act while the
  // device is opened. Called without an argument it puts the defaults back. The handle is checked
  // with EXPECT, since ASSERT needs a function that returns void.
  HDC Open(const testdrv::Config &config = {}) {
    testdrv::Configure(config);
    HDC hdc = CreateDC("TEST", "Test Printer", "TEST:", nullptr);
    EXPECT_NE(hdc, 0u);
    return hdc;
  }

  // Takes one answer from the front of the queue per query. An empty queue means TRUE, so a job
  // nobody scripted runs on; with {TRUE, FALSE} the first query passes and the second cancels.
  static BOOL Abort(HDC hdc, int code) {
    seen.push_back({hdc, code});
    if (answers.empty()) {
      return TRUE;
    }
    const BOOL answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }

  // Installs Abort before the document starts, so that the first page end can already query it.
  // The result is STARTDOC's own: above 0 for a started job, below 1 for a refused one.
  static int Start(HDC hdc, const std::string &name) {
    EXPECT_EQ(Escape(hdc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(&Abort), nullptr), 1);
    return Escape(hdc, STARTDOC, static_cast<int>(name.size()), name.c_str(), nullptr);
  }

  // Static because the abort procedure is a plain function pointer: it gets a context and a code,
  // and no pointer to the fixture.
  static inline std::vector<BOOL> answers;
  static inline std::vector<std::pair<HDC, int>> seen;
};

TEST_F(TestDriverCalls, OpenAndCloseAreRecordedWithDeviceAndPort) {
  HDC hdc = Open();
  EXPECT_EQ(testdrv::OpenDevices(), 1);
  EXPECT_TRUE(DeleteDC(hdc));
  EXPECT_EQ(testdrv::OpenDevices(), 0);
  // Read after DeleteDC, so that the record includes the Close.
  const auto calls = testdrv::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, CallKind::Open);
  EXPECT_EQ(calls[0].text, "Test Printer");
  EXPECT_EQ(calls[0].port, "TEST:");
  EXPECT_EQ(calls[1].kind, CallKind::Close);
}

TEST_F(TestDriverCalls, GeometryDefaultsAndConfiguration) {
  HDC hdc = Open();
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 2400);
  EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 3150);
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 300);
  EXPECT_EQ(GetDeviceCaps(hdc, TEXTCAPS) & TC_SA_DOUBLE, TC_SA_DOUBLE);
  DeleteDC(hdc);

  testdrv::Config config;
  // All four numbers differ from each other and from the defaults, so a swapped axis or a value
  // kept from the first context shows up.
  config.horzRes = 4800;
  config.vertRes = 6300;
  config.logPixelsX = 600;
  config.logPixelsY = 1200;
  config.textCaps = 0;
  hdc = Open(config);
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 4800);
  EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 6300);
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 1200);
  EXPECT_EQ(GetDeviceCaps(hdc, TEXTCAPS), 0);
  DeleteDC(hdc);
}

TEST_F(TestDriverCalls, OpenRefusedOrMissingDriverGivesNoContext) {
  testdrv::Config config;
  config.failOpen = true;
  testdrv::Configure(config);
  EXPECT_EQ(CreateDC("TEST", "Test Printer", "TEST:", nullptr), 0u);
  EXPECT_EQ(testdrv::OpenDevices(), 0);

  // Starts an empty record, so the last check speaks for the names below alone: none of them may
  // reach the driver.
  testdrv::Reset();
  EXPECT_EQ(CreateDC("", "Test Printer", "TEST:", nullptr), 0u);
  EXPECT_EQ(CreateDC(nullptr, "Test Printer", "TEST:", nullptr), 0u);
  EXPECT_EQ(CreateDC("NOSUCH", "Test Printer", "TEST:", nullptr), 0u);
  // The name is a module name, never a path out of the drivers' folder.
  EXPECT_EQ(CreateDC("../drivers/TEST", "Test Printer", "TEST:", nullptr), 0u);
  EXPECT_EQ(CreateDC("/tmp/TEST", "Test Printer", "TEST:", nullptr), 0u);
  EXPECT_TRUE(testdrv::Calls().empty());
}

TEST_F(TestDriverCalls, DocumentPagesAndAbortQueries) {
  HDC hdc = Open();
  ASSERT_GT(Start(hdc, "notes.txt"), 0);
  TextOut(hdc, 10, 20, "page one", 8);
  EXPECT_EQ(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 1);
  TextOut(hdc, 10, 20, "page two", 8);
  EXPECT_EQ(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 1);
  EXPECT_GT(Escape(hdc, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(hdc);

  // ENDDOC adds no page end of its own here: nothing was drawn after the second NEWFRAME.
  EXPECT_EQ(testdrv::Kinds(),
            (std::vector<CallKind>{CallKind::Open, CallKind::StartDoc, CallKind::TextOut,
                                   CallKind::EndPage, CallKind::TextOut, CallKind::EndPage,
                                   CallKind::EndDoc, CallKind::Close}));
  const auto calls = testdrv::Calls();
  EXPECT_EQ(calls[1].text, "notes.txt");
  EXPECT_EQ(calls[3].page, 1);
  EXPECT_EQ(calls[5].page, 2);
  // Three queries per page end, each with code 0 for no error; two pages make the six entries
  // expected in seen.
  EXPECT_EQ(calls[3].queryCodes, (std::vector<int>{0, 0, 0}));
  // The abort procedure gets the job's context, several times per page.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto &[h, code] : seen) {
    EXPECT_EQ(h, hdc);
    EXPECT_EQ(code, 0);
  }
}

TEST_F(TestDriverCalls, EmptyNameAndEmptyJob) {
  HDC hdc = Open();
  // Sent directly and not through Start, so this job also runs without an abort procedure.
  ASSERT_GT(Escape(hdc, STARTDOC, 0, "", nullptr), 0);
  EXPECT_GT(Escape(hdc, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(hdc);
  // No page was started, so none is ended.
  EXPECT_EQ(testdrv::Kinds(), (std::vector<CallKind>{CallKind::Open, CallKind::StartDoc,
                                                     CallKind::EndDoc, CallKind::Close}));
  EXPECT_EQ(testdrv::Calls()[1].text, "");
}

// Drawing opens a page, and ENDDOC closes it before the document: one EndPage comes between
// TextOut and EndDoc without any NEWFRAME.
TEST_F(TestDriverCalls, EndDocEndsAPageThatHasDrawingOnIt) {
  HDC hdc = Open();
  ASSERT_GT(Start(hdc, "doc"), 0);
  TextOut(hdc, 0, 0, "x", 1);
  EXPECT_GT(Escape(hdc, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(hdc);
  EXPECT_EQ(testdrv::Kinds(),
            (std::vector<CallKind>{CallKind::Open, CallKind::StartDoc, CallKind::TextOut,
                                   CallKind::EndPage, CallKind::EndDoc, CallKind::Close}));
}

TEST_F(TestDriverCalls, AbortProcedureZeroCancelsTheJob) {
  HDC hdc = Open();
  ASSERT_GT(Start(hdc, "doc"), 0);
  answers = {TRUE, FALSE};
  EXPECT_LT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 1);
  EXPECT_LT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 1);
  EXPECT_LT(Escape(hdc, ENDDOC, 0, nullptr, nullptr), 1);
  DeleteDC(hdc);
  // The cancelled job asks nothing more of the driver: no end, no abort.
  EXPECT_EQ(testdrv::Kinds(), (std::vector<CallKind>{CallKind::Open, CallKind::StartDoc,
                                                     CallKind::EndPage, CallKind::Close}));
  const auto calls = testdrv::Calls();
  // The page end stops asking at the first 0: two answers are recorded, not the usual three.
  EXPECT_EQ(calls[2].queryAnswers, (std::vector<int>{1, 0}));
  EXPECT_EQ(calls[2].result, SP_APPABORT);
}

TEST_F(TestDriverCalls, FailingPageEndAndSpoolErrorReachTheCaller) {
  testdrv::Config config;
  // Page 1 ends well; page 2 fails, and the driver's code must come back from Escape unchanged.
  // The job is over after that, so a third NEWFRAME fails too.
  config.failEndPage = 2;
  config.endPageCode = SP_OUTOFDISK;
  HDC hdc = Open(config);
  ASSERT_GT(Start(hdc, "doc"), 0);
  EXPECT_EQ(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 1);
  EXPECT_EQ(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), SP_OUTOFDISK);
  EXPECT_LT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 1);
  DeleteDC(hdc);

  testdrv::Reset();
  // Reset clears only the driver's side. Without this, seen[0] would still be the first job's
  // query, whose code is 0.
  seen.clear();
  config = {};
  // Here the error arrives as the code of the abort query, and the procedure's FALSE then ends the
  // job.
  config.spoolErrorPage = 1;
  hdc = Open(config);
  ASSERT_GT(Start(hdc, "doc"), 0);
  answers = {FALSE};
  EXPECT_LT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].second, SP_OUTOFDISK);
  DeleteDC(hdc);
}

// The drawn page is not ended first: an open document goes straight to AbortDoc, and the device
// closes after it.
TEST_F(TestDriverCalls, DeletingAContextWithAnOpenDocumentAbortsIt) {
  HDC hdc = Open();
  ASSERT_GT(Start(hdc, "doc"), 0);
  TextOut(hdc, 0, 0, "x", 1);
  DeleteDC(hdc);
  EXPECT_EQ(testdrv::Kinds(),
            (std::vector<CallKind>{CallKind::Open, CallKind::StartDoc, CallKind::TextOut,
                                   CallKind::AbortDoc, CallKind::Close}));
}

// The refused StartDoc is still recorded, but it leaves nothing open: the later escapes stay in
// the core, and DeleteDC sends no AbortDoc.
TEST_F(TestDriverCalls, RefusedStartDocLeavesNoDocument) {
  testdrv::Config config;
  config.failStartDoc = true;
  HDC hdc = Open(config);
  EXPECT_LT(Start(hdc, "doc"), 1);
  EXPECT_LT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 1);
  EXPECT_LT(Escape(hdc, ENDDOC, 0, nullptr, nullptr), 1);
  DeleteDC(hdc);
  EXPECT_EQ(testdrv::Kinds(),
            (std::vector<CallKind>{CallKind::Open, CallKind::StartDoc, CallKind::Close}));
}

TEST_F(TestDriverCalls, EscapesBeforeAStartAndASecondStartAreRefused) {
  HDC hdc = Open();
  EXPECT_LT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 1);
  EXPECT_LT(Escape(hdc, ENDDOC, 0, nullptr, nullptr), 1);
  ASSERT_GT(Start(hdc, "one"), 0);
  // The refusal must come while "one" is still open; 3 is the length of "two".
  EXPECT_LT(Escape(hdc, STARTDOC, 3, "two", nullptr), 1);
  EXPECT_EQ(Escape(hdc, 9999, 0, nullptr, nullptr), 0);
  DeleteDC(hdc);
}

// CreateDC's DEVMODE reaches the driver once, after open, and its geometry is
// read again; one the driver refuses fails CreateDC and closes the device.
// GETPHYSPAGESIZE gives the sheet in device pixels, as the mode turned it.
TEST_F(TestDriverCalls, AContextsModeTurnsItsPageOrFailsIt) {
  testdrv::Configure({});
  DEVMODE mode{};
  mode.dmFields = DM_ORIENTATION;
  mode.dmOrientation = DMORIENT_LANDSCAPE;
  HDC turned = CreateDC("TEST", "Test Printer", "TEST:", &mode);
  ASSERT_NE(turned, 0u);
  // The default page of 2400 by 3150, turned.
  EXPECT_EQ(GetDeviceCaps(turned, HORZRES), 3150);
  EXPECT_EQ(GetDeviceCaps(turned, VERTRES), 2400);
  POINT sheet{};
  EXPECT_EQ(Escape(turned, GETPHYSPAGESIZE, 0, nullptr, &sheet), 1);
  EXPECT_EQ(sheet.x, 3150);
  EXPECT_EQ(sheet.y, 2400);
  // With no POINT to fill, the escape reports 0.
  EXPECT_EQ(Escape(turned, GETPHYSPAGESIZE, 0, nullptr, nullptr), 0);
  DeleteDC(turned);
  // A context opened without a DEVMODE is upright again, so the turn belonged to the first context
  // and not to the driver. The record below shows no SetMode for it.
  HDC plain = CreateDC("TEST", "Test Printer", "TEST:", nullptr);
  ASSERT_NE(plain, 0u);
  EXPECT_EQ(Escape(plain, GETPHYSPAGESIZE, 0, nullptr, &sheet), 1);
  EXPECT_EQ(sheet.x, 2400);
  EXPECT_EQ(sheet.y, 3150);
  DeleteDC(plain);
  EXPECT_EQ(testdrv::Kinds(),
            (std::vector<CallKind>{CallKind::Open, CallKind::SetMode, CallKind::Close,
                                   CallKind::Open, CallKind::Close}));

  testdrv::Reset();
  testdrv::Config refusing;
  // The same landscape mode is now refused, as it sets DM_ORIENTATION and this driver is
  // configured with DM_PAPERSIZE alone.
  refusing.modeFields = DM_PAPERSIZE;
  testdrv::Configure(refusing);
  const DiagnosticsShown shown;
  testing::internal::CaptureStderr();
  EXPECT_EQ(CreateDC("TEST", "Test Printer", "TEST:", &mode), 0u);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("refuses these settings"),
            std::string::npos);
  EXPECT_EQ(testdrv::OpenDevices(), 0);
}

// The abort procedure runs the program's message loop: a nested escape on
// the job's own context is refused, and deleting the context there waits
// until the page end returns.
HDC nestedDc = 0;
int nestedResult = 0;
// Uses globals for the same reason the fixture uses statics. It returns TRUE after deleting the
// context, so the page end in progress is not cancelled and has to finish on a context already
// marked to go.
BOOL NestedAbort(HDC hdc, int) {
  nestedResult = Escape(hdc, NEWFRAME, 0, nullptr, nullptr);
  DeleteDC(nestedDc);
  return TRUE;
}

TEST_F(TestDriverCalls, ReentryFromTheAbortProcedureIsSafe) {
  testdrv::Config config;
  // One query per page, so the procedure runs, and deletes the context, just once.
  config.queriesPerPage = 1;
  nestedDc = Open(config);
  // Start would install the fixture's Abort, so both escapes are sent by hand.
  ASSERT_EQ(Escape(nestedDc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(&NestedAbort), nullptr), 1);
  ASSERT_GT(Escape(nestedDc, STARTDOC, 3, "doc", nullptr), 0);
  EXPECT_EQ(Escape(nestedDc, NEWFRAME, 0, nullptr, nullptr), 1);
  EXPECT_LT(nestedResult, 1);
  EXPECT_EQ(GetDeviceCaps(nestedDc, HORZRES), 0); // already gone
  // The nested NEWFRAME leaves no second EndPage. The delayed deletion finds the document still
  // open, hence AbortDoc before Close, both after the page end.
  EXPECT_EQ(testdrv::Kinds(),
            (std::vector<CallKind>{CallKind::Open, CallKind::StartDoc, CallKind::EndPage,
                                   CallKind::AbortDoc, CallKind::Close}));
}

} // namespace
