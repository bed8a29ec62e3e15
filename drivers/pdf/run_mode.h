// The settings of one PDF printer context (CreateDC's DEVMODE), laid over
// those of its section in memory: the section is not written.
#pragma once

#include <string>

#include "drivers/pdf/pdf_settings.h"
#include "platform/gdi/driver.h"

namespace win::drv::pdf {

// The mode's paper and orientation go into settings; its file, into output
// (a path, or "-" for standard output; left empty, the job goes into the
// folder). False, with nothing changed, after recording why.
bool ApplyMode(const DEVMODE &mode, Settings &settings, std::string &output);

} // namespace win::drv::pdf
