// Reading and writing the PDF printer's section of system.ini.
#include "drivers/pdf/pdf_settings.h"

#include <QStandardPaths>

#include <cstdlib>

#include "drivers/common/paper.h"
#include "platform/kernel/kernel.h"

namespace win::drv::pdf {
namespace {

constexpr double kBorderPt = 18; // a quarter inch

std::string ReadKey(const std::string &section, const char *key) {
  char value[4096] = "";
  GetProfileString(section.c_str(), key, "", value, sizeof value);
  return value;
}

} // namespace

std::string SectionOf(std::string_view device, std::string_view port) {
  return std::string(device) + "," + std::string(port);
}

Settings LoadSettings(const std::string &section) {
  Settings s;
  if (const std::string paper = ReadKey(section, "paper"); PaperByName(paper))
    s.paper = PaperByName(paper)->name;
  s.landscape = ReadKey(section, "orientation") == "landscape";
  s.dpi = CheckedDpi(std::strtol(ReadKey(section, "resolution").c_str(), nullptr, 10));
  s.folder = ReadKey(section, "folder");
  return s;
}

bool SaveSettings(const std::string &section, const Settings &s) {
  const std::string dpi = std::to_string(s.dpi);
  const char *sec = section.c_str();
  return WriteProfileString(sec, "paper", s.paper.c_str()) &&
         WriteProfileString(sec, "orientation", s.landscape ? "landscape" : "portrait") &&
         WriteProfileString(sec, "resolution", dpi.c_str()) &&
         WriteProfileString(sec, "folder", s.folder.c_str());
}

Sheet SheetOf(const Settings &s) {
  const Paper paper = s.paper.empty() ? SystemPaper() : PaperByName(s.paper).value();
  const Sheet portrait{paper.widthPt, paper.heightPt, kBorderPt, kBorderPt, kBorderPt, kBorderPt};
  return s.landscape ? Landscape(portrait) : portrait;
}

std::filesystem::path OutputFolderOf(const Settings &s) {
  if (!s.folder.empty()) {
    const char *home = std::getenv("HOME");
    if (s.folder.starts_with("~/") && home)
      return std::filesystem::path(home) / s.folder.substr(2);
    return s.folder;
  }
  // Qt reads user-dirs.dirs, and falls back to ~/Documents.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return std::filesystem::path(documents.toStdString()) / "Korvanel";
}

} // namespace win::drv::pdf
