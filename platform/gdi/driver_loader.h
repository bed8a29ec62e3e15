// Printer drivers: the module <name>.DRV in the system directory, loaded once
// and kept, so that opening a printer context (every paint does) is cheap.
#pragma once

#include <string_view>

#include "platform/gdi/driver.h"

namespace win::gdi {

// The driver's table, or nullptr (reported) when the name is not a plain
// module name, the module is missing, or its table is unusable.
const drv::PrinterDriver *LoadPrinterDriver(std::string_view name);

} // namespace win::gdi
