// Reading and writing the PDF printer's section of system.ini.
#include "drivers/pdf/pdf_settings.h"

#include <QStandardPaths>
#include <limits.h>

#include <cstdlib>

#include "drivers/common/paper.h"
#include "drivers/pdf/file_name.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_folder.h"

namespace win::drv::pdf {
namespace {

constexpr char kOwnPort[] = "PDF:";
// A folder, its separator and the longest file name, within PATH_MAX.
constexpr std::size_t kMaxFolderBytes = PATH_MAX - 1 - 1 - kMaxPdfNameBytes;

// One byte more than the longest folder that fits: a value cut at this size
// is still too long, and is refused rather than taken as a shorter folder.
std::string ReadKey(const std::string &section, const char *key) {
  char value[kMaxFolderBytes + 2] = "";
  GetProfileString(section.c_str(), key, "", value, sizeof value);
  return value;
}

} // namespace

std::string SectionOf(std::string_view device, std::string_view port) {
  return std::string(device) + "," + std::string(port.empty() ? kOwnPort : port);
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
  const Sheet portrait = BorderedSheet(paper);
  return s.landscape ? Landscape(portrait) : portrait;
}

// A relative folder would follow the program's current folder, which the
// Open dialog moves: it is taken from the home folder instead.
std::filesystem::path OutputFolderOf(const Settings &s) {
  if (!s.folder.empty()) {
    if (s.folder.front() == '/')
      return s.folder;
    const std::filesystem::path home = kernel::HomeFolder();
    if (s.folder == "~")
      return home;
    if (s.folder.starts_with("~/"))
      return home / s.folder.substr(2);
    return home / s.folder;
  }
  // Qt reads user-dirs.dirs, and falls back to ~/Documents.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return std::filesystem::path(documents.toStdString()) / "Korvanel";
}

bool FolderFits(const std::filesystem::path &folder) {
  return folder.native().size() <= kMaxFolderBytes;
}

std::size_t MaxFolderBytes() {
  return kMaxFolderBytes;
}

} // namespace win::drv::pdf
