// The process entry point: every process is its own instance. The layer
// keeps the arguments (GetCommandArgs); WinMain gets them joined, as its
// command line.
#include "platform/entry/entry.h"

#include <string>

#include "platform/api.h"
#include "platform/internal/command_line.h"

int main(int argc, char **argv) {
  win::internal::KeepCommandLine(argc, argv);
  win::HINSTANCE instance = win::CreateInstance(&ProgramResources);
  if (instance == 0)
    return 1;
  std::string commandLine = win::internal::JoinedCommandLine();
  return WinMain(instance, 0, commandLine.data(), win::SW_SHOWNORMAL);
}
