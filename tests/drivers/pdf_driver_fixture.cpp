// The PDF printer fixture.
#include "tests/drivers/pdf_driver_fixture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/testing/seams.h"

namespace drivertest {

// Drives a printer driver module directly through its function table, inside a temporary root of
// its own, and collects what a job leaves there. SetUp has to come first: it points the
// configuration folder and TMPDIR into that root and writes the output folder's key before it
// loads the driver, and TearDown undoes this. The printing and geometry helpers each open and
// close their own device, so a setting must be written before the call that is to see it.
std::string Shell(const std::string &command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe)
    return output;
  std::array<char, 4096> buffer;
  // fread gives 0 at the end of the output and on an error, and either ends the loop. Appending by
  // count keeps NUL bytes and a short last block.
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
    output.append(buffer.data(), n);
  return output;
}

std::string Quoted(const std::string &s) {
  std::string q = "'";
  // A single quote can't stand inside single quotes, so each one closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : s)
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

const win::drv::PrinterDriver *LoadDriver(const std::string &name) {
  char folder[1024];
  GetSystemDirectory(folder, sizeof folder);
  HMODULE module = LoadLibrary((std::string(folder) + "/" + name + ".DRV").c_str());
  if (!module)
    return nullptr;
  auto get = reinterpret_cast<GETPRINTERDRIVERPROC>(GetProcAddress(module, "GetPrinterDriver"));
  return get ? get() : nullptr;
}

int AbortScript::Query(void *context, int code) {
  auto *script = static_cast<AbortScript *>(context);
  script->codes.push_back(code);
  // The count goes up before the comparison, so with answerZeroAt 2 the calls return 1, 0, 1. With
  // 0 there is no match, as the count is at least 1 here.
  return ++script->calls == script->answerZeroAt ? 0 : 1;
}

void PdfDriverTest::SetUp() {
  std::string pattern = std::filesystem::temp_directory_path() / "korvanel-pdf-test.XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, so root_ can only be taken from pattern
  // afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root_ = pattern;
  out_ = root_ / "out";
  spool_ = root_ / "spool";
  std::filesystem::create_directories(root_ / "config");
  std::filesystem::create_directories(spool_);
  win::test::SetConfigFolder((root_ / "config").string());
  if (const char *tmp = std::getenv("TMPDIR")) {
    hadTmpdir_ = true;
    oldTmpdir_ = tmp;
  }
  setenv("TMPDIR", spool_.c_str(), 1);
  setKey("folder", out_.string());
  driver_ = LoadDriver("PDF");
  ASSERT_NE(driver_, nullptr);
}

void PdfDriverTest::TearDown() {
  if (hadTmpdir_)
    setenv("TMPDIR", oldTmpdir_.c_str(), 1);
  else
    unsetenv("TMPDIR");
  win::test::SetConfigFolder("");
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void PdfDriverTest::setKey(const char *key, const std::string &value) {
  ASSERT_TRUE(WriteProfileString(kPdfSection, key, value.c_str()));
}

win::drv::Geometry PdfDriverTest::geometry() {
  win::drv::Geometry g{};
  win::drv::Device *dev = driver_->open("PDF Printer", "PDF:");
  EXPECT_NE(dev, nullptr);
  if (dev) {
    driver_->geometry(dev, &g);
    driver_->close(dev);
  }
  return g;
}

std::vector<std::string> PdfDriverTest::outputFiles() const {
  std::vector<std::string> names;
  std::error_code ec;
  // The output folder isn't made by SetUp and may not exist; with the error code that gives an
  // empty list instead of an exception.
  for (const auto &entry : std::filesystem::directory_iterator(out_, ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> PdfDriverTest::spoolEntries() const {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(spool_))
    names.push_back(entry.path().filename().string());
  return names;
}

int PdfDriverTest::printBlankPages(const std::string &docName, int pages, AbortScript *script,
                                   const char *port) {
  win::drv::Device *dev = driver_->open("PDF Printer", port);
  if (!dev)
    return -100;
  int result =
      driver_->startDoc(dev, docName.c_str(), script ? AbortScript::Query : nullptr, script);
  if (result > 0) {
    for (int page = 0; page < pages && result > 0; ++page)
      result = driver_->endPage(dev);
    // The job is ended even after a failed page, but the page's code is the one returned. With 0
    // pages the result is endDoc's own.
    const int end = driver_->endDoc(dev);
    result = result > 0 ? end : result;
  }
  driver_->close(dev);
  return result;
}

} // namespace drivertest
