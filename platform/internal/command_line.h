// The entry point hands the process's arguments to the layer, which keeps
// them for GetCommandArgs and joins them into WinMain's command line.
#pragma once

#include <string>

namespace win::internal {

void KeepCommandLine(int argc, const char *const *argv);
// The arguments after the program's name, joined by spaces.
std::string JoinedCommandLine();

} // namespace win::internal
