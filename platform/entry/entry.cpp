// The process entry point: every process is its own instance. The layer
// keeps the arguments for GetCommandArgs, bounds and all; WinMain's command
// line is empty, since joining the arguments would lose the bounds of one
// that holds a space.
#include "platform/entry/entry.h"

#include "platform/api.h"
#include "platform/internal/command_line.h"

int main(int argc, char **argv) {
  win::internal::KeepCommandLine(argc, argv);
  win::HINSTANCE instance = win::CreateInstance(&ProgramResources);
  if (instance == 0)
    return 1;
  char noCommandLine[] = "";
  return WinMain(instance, 0, noCommandLine, win::SW_SHOWNORMAL);
}
