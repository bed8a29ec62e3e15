// Open files behind HFILE handles, and the failing file device that tests
// put in front of them.
#pragma once

#include <vector>

#include "platform/testing/seams.h"
#include "platform/types.h"

namespace win::kernel {

// Faults given to files opened from now on; the default has none.
void SetFaultsForNewFiles(const test::FileFaults &faults);
// The byte counts that _lread was asked for, oldest first, since the last
// call.
std::vector<UINT> TakeReadCounts();

} // namespace win::kernel
