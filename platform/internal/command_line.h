// The entry point hands the process's arguments to the layer, which keeps
// them for GetCommandArgs.
#pragma once

namespace win::internal {

void KeepCommandLine(int argc, const char *const *argv);

} // namespace win::internal
