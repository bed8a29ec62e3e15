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

std::string SectionOf(std::string_view device, std::string_view port);
Settings LoadSettings(const std::string &section);
bool SaveSettings(const std::string &section, const Settings &settings);

// The sheet, with the quarter-inch border that the PDF printer keeps free.
Sheet SheetOf(const Settings &settings);
// The folder= setting with "~/" expanded, else $XDG_DOCUMENTS_DIR/Korvanel.
std::filesystem::path OutputFolderOf(const Settings &settings);

} // namespace win::drv::pdf
