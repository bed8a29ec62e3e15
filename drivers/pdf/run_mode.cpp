// A PDF printer context's own paper, orientation and file.
#include "drivers/pdf/run_mode.h"

#include "drivers/common/dev_mode.h"

namespace win::drv::pdf {

bool ApplyMode(const DEVMODE &mode, Settings &settings, std::string &output) {
  // This check comes before the first assignment, so a refused mode leaves both settings and
  // output as they were.
  if (!CheckMode(mode, DM_ORIENTATION | DM_PAPERSIZE | DM_OUTPUT, "PDF printer"))
    return false;
  // From here a field whose bit is clear keeps its value.
  if (mode.dmFields & DM_PAPERSIZE)
    settings.paper = PaperOfCode(mode.dmPaperSize)->name;
  if (mode.dmFields & DM_ORIENTATION)
    settings.landscape = mode.dmOrientation == DMORIENT_LANDSCAPE;
  if (mode.dmFields & DM_OUTPUT)
    output = mode.dmOutput;
  return true;
}

} // namespace win::drv::pdf
