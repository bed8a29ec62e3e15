// The settings of one CUPS printer context (CreateDC's DEVMODE): the run's
// paper and orientation over the user's options for the queue, in memory
// and as job options. lpoptions is not written.
#pragma once

#include "drivers/cups/destination.h"
#include "drivers/cups/submit.h"
#include "platform/gdi/driver.h"

namespace win::drv::cups {

// Lays the mode's paper (one of the queue's media) and orientation over
// dest, and notes in job what its jobs must ask for. False, with nothing
// changed, after recording why: a file to write, or a paper the queue does
// not have.
bool ApplyMode(const DEVMODE &mode, Destination &dest, JobOptions &job);

} // namespace win::drv::cups
