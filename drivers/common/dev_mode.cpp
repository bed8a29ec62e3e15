// Reading a DEVMODE.
#include "drivers/common/dev_mode.h"

#include <string>

#include "platform/internal/errors.h"

namespace win::drv {
namespace {

struct PaperCode {
  short code;
  const char *name; // as KnownPapers() names it
};
constexpr PaperCode kPaperCodes[] = {
    {DMPAPER_A3, "A3"},         {DMPAPER_A4, "A4"},       {DMPAPER_A5, "A5"},
    {DMPAPER_LETTER, "Letter"}, {DMPAPER_LEGAL, "Legal"},
};

} // namespace

std::optional<Paper> PaperOfCode(short code) {
  for (const PaperCode &paper : kPaperCodes) {
    if (paper.code == code)
      return PaperByName(paper.name);
  }
  return std::nullopt;
}

bool CheckMode(const DEVMODE &mode, DWORD taken, const char *driver) {
  if ((mode.dmFields & DM_OUTPUT) && !(taken & DM_OUTPUT))
    return internal::Fail(driver, "this printer prints on paper: it writes no file");
  if (mode.dmFields & ~taken)
    return internal::Fail(driver, "settings this printer does not know");
  if ((mode.dmFields & DM_ORIENTATION) && mode.dmOrientation != DMORIENT_PORTRAIT &&
      mode.dmOrientation != DMORIENT_LANDSCAPE)
    return internal::Fail(driver, "no orientation " + std::to_string(mode.dmOrientation));
  if ((mode.dmFields & DM_PAPERSIZE) && !PaperOfCode(mode.dmPaperSize))
    return internal::Fail(driver, "no paper of code " + std::to_string(mode.dmPaperSize));
  if ((mode.dmFields & DM_OUTPUT) && (!mode.dmOutput || !*mode.dmOutput))
    return internal::Fail(driver, "no file named to write to");
  return true;
}

} // namespace win::drv
