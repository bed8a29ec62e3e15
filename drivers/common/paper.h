// Paper sizes the drivers know by name, and the system's default paper.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drivers/common/page_geometry.h"

namespace win::drv {

struct Paper {
  std::string name; // as shown and stored: "A4", "Letter" ...
  double widthPt;   // portrait, in PostScript points
  double heightPt;
  short code; // its DMPAPER_ code in a DEVMODE
};

std::span<const Paper> KnownPapers();
// Case-insensitive; nullopt for a name we do not know.
std::optional<Paper> PaperByName(std::string_view name);
// The system's paper: $PAPERSIZE, the file $PAPERCONF or /etc/papersize, else
// the locale's LC_PAPER (letter for US-style locales, else A4).
Paper SystemPaper();
// The paper upright, with the quarter-inch unprintable border of a printer
// that names no margins of its own.
Sheet BorderedSheet(const Paper &paper);

} // namespace win::drv
