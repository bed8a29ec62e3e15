// A device context's DEVMODE as the drivers read it: only fields and values
// they know, the rest refused.
#pragma once

#include <optional>

#include "drivers/common/paper.h"
#include "platform/gdi/driver.h"

namespace win::drv {

// The paper a DMPAPER_ code names; nullopt for one no driver knows.
std::optional<Paper> PaperOfCode(short code);

// True when mode asks only for fields in taken, each with a value known
// here; else false, after recording why under the driver's name.
bool CheckMode(const DEVMODE &mode, DWORD taken, const char *driver);

} // namespace win::drv
