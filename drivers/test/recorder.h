// The test driver's configuration and its record of calls.
#pragma once

#include "drivers/test/test_driver.h"

namespace testdrv {

Config &CurrentConfig();
void Record(Call call);
void CountOpen(int delta);

// Puts the driver's own metrics in its table, or leaves them to the core.
void ApplyTextSlots(bool coreMetrics);

// The fixed metrics (see test_driver.h), in device pixels.
win::TEXTMETRIC Metrics(const win::LOGFONT &lf);

} // namespace testdrv
