// The PDF printer's settings: its section "[device,port]" of system.ini.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "drivers/common/page_geometry.h"

namespace win::drv::pdf {

struct Settings {
  std::string paper; // a known paper name; empty for the system paper
  bool landscape = false;
  int dpi = kDefaultDpi;
  std::string folder; // empty for the default output folder
};

// "[device,port]"; a device= line without a port means the driver's own
// port, "PDF:".
std::string SectionOf(std::string_view device, std::string_view port);
Settings LoadSettings(const std::string &section);
bool SaveSettings(const std::string &section, const Settings &settings);

// The sheet, with the quarter-inch border that the PDF printer keeps free.
Sheet SheetOf(const Settings &settings);
// The folder= setting: "~" and a relative folder are taken from the home
// folder. Without one, $XDG_DOCUMENTS_DIR/Korvanel.
std::filesystem::path OutputFolderOf(const Settings &settings);
// True when every file the printer may name in folder fits in a path; a
// folder that does not is refused, never cut to another one.
bool FolderFits(const std::filesystem::path &folder);
std::size_t MaxFolderBytes();

} // namespace win::drv::pdf
