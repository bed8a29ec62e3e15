// A PDF printer in a folder of its own: its system.ini, its output folder and
// the temporary folder where jobs spool, all under one temporary root.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/gdi/driver.h"

namespace drivertest {

inline constexpr char kPdfSection[] = "PDF Printer,PDF:";

// Output of a shell command (stdout).
std::string Shell(const std::string &command);
std::string Quoted(const std::string &s);
// The driver table of the module <name>.DRV in the drivers folder.
const win::drv::PrinterDriver *LoadDriver(const std::string &name);

// Counts the abort queries and answers them.
struct AbortScript {
  int calls = 0;
  int answerZeroAt = 0; // the call (1-based) that returns 0; 0: never
  std::vector<int> codes;
  static int Query(void *context, int code);
};

class PdfDriverTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  void setKey(const char *key, const std::string &value);
  win::drv::Geometry geometry();
  // Every file in the output folder, sorted.
  std::vector<std::string> outputFiles() const;
  // What the spool root holds (the jobs' private folders).
  std::vector<std::string> spoolEntries() const;
  // A job of pages blank pages named docName; returns the ENDDOC result.
  int printBlankPages(const std::string &docName, int pages, AbortScript *script = nullptr,
                      const char *port = "PDF:");

  std::filesystem::path root_, out_, spool_;
  const win::drv::PrinterDriver *driver_ = nullptr;

private:
  std::string oldTmpdir_;
  bool hadTmpdir_ = false;
};

} // namespace drivertest
