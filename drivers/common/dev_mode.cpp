// Reading a DEVMODE.
#include "drivers/common/dev_mode.h"

#include <string>

#include "platform/internal/errors.h"

namespace win::drv {

std::optional<Paper> PaperOfCode(short code) {
  for (const Paper &paper : KnownPapers()) {
    if (paper.code == code)
      return paper;
  }
  return std::nullopt;
}

bool CheckMode(const DEVMODE &mode, DWORD taken, const char *driver) {
  // File output is tested ahead of the general mask below, which would refuse it too but with a
  // less telling message.
  if ((mode.dmFields & DM_OUTPUT) && !(taken & DM_OUTPUT))
    return internal::Fail(driver, "this printer prints on paper: it writes no file");
  // With taken holding DM_ORIENTATION alone, a mode that also sets DM_PAPERSIZE leaves that bit
  // over and is refused. From here on a value counts only when its bit is set, so an unmarked
  // field may hold anything.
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
