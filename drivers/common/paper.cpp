// Paper sizes and the system paper, the way libpaper finds it.
#include "drivers/common/paper.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace win::drv {
namespace {

// Holds a fixed table of five papers and picks one as the system's default. SystemPaper tries its
// sources in turn, and each must lead to a row of the table: names go through PaperByName, while
// the locale's millimetres are compared with the rows. A source that is missing or matches no row
// yields nothing and the next is tried, with A4 as the last resort.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kBorderPt = 18; // a quarter inch

// SystemPaper falls back on kPapers[1], so A4 must stay the second row.
const std::array<Paper, 5> kPapers = {{
    {"A3", 297 * kPointsPerMm, 420 * kPointsPerMm, DMPAPER_A3},
    {"A4", 210 * kPointsPerMm, 297 * kPointsPerMm, DMPAPER_A4},
    {"A5", 148 * kPointsPerMm, 210 * kPointsPerMm, DMPAPER_A5},
    {"Letter", 612, 792, DMPAPER_LETTER},
    {"Legal", 612, 1008, DMPAPER_LEGAL},
}};

std::string Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos)
    return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

// The first word of the first line that is not a comment, as libpaper reads it.
std::optional<Paper> PaperFromFile(const char *path) {
  std::ifstream in(path);
  std::string line;
  while (in && std::getline(in, line)) {
    const std::string word = Trimmed(line);
    if (word.empty() || word[0] == '#')
      continue;
    // The first such line decides: if its name is unknown, later lines are not tried.
    return PaperByName(word);
  }
  return std::nullopt;
}

// glibc knows the locale's paper in millimetres.
std::optional<Paper> PaperOfLocale() {
  locale_t loc = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0))
    return std::nullopt;
  // For these two items glibc returns the number itself in the pointer, so it is converted and not
  // read as a string.
  const auto heightMm =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, loc)));
  const auto widthMm =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, loc)));
  freelocale(loc);
  for (const Paper &paper : kPapers) {
    // The locale gives whole millimetres, hence the tolerance: Letter is 215.9 by 279.4 mm and
    // matches 216 by 279.
    if (std::abs(paper.widthPt / kPointsPerMm - widthMm) < 2 &&
        std::abs(paper.heightPt / kPointsPerMm - heightMm) < 2)
      return paper;
  }
  return std::nullopt;
}

} // namespace

std::span<const Paper> KnownPapers() {
  return kPapers;
}

std::optional<Paper> PaperByName(std::string_view name) {
  for (const Paper &paper : kPapers) {
    // Comparing the sizes first keeps a mere prefix such as "A" from matching "A3".
    if (name.size() == paper.name.size() &&
        strncasecmp(name.data(), paper.name.data(), name.size()) == 0)
      return paper;
  }
  return std::nullopt;
}

Paper SystemPaper() {
  if (const char *env = std::getenv("PAPERSIZE"); env && *env) {
    if (auto paper = PaperByName(Trimmed(env)))
      return *paper;
  }
  const char *conf = std::getenv("PAPERCONF");
  // An empty PAPERCONF counts as unset.
  if (auto paper = PaperFromFile(conf && *conf ? conf : "/etc/papersize"))
    return *paper;
  if (auto paper = PaperOfLocale())
    return *paper;
  return kPapers[1];
}

Sheet BorderedSheet(const Paper &paper) {
  return {paper.widthPt, paper.heightPt, kBorderPt, kBorderPt, kBorderPt, kBorderPt};
}

} // namespace win::drv
