// The process entry point: every process is its own instance.
#include "platform/entry/entry.h"
#include "platform/api.h"

int main() {
  win::HINSTANCE instance = win::CreateInstance(&ProgramResources);
  if (instance == 0)
    return 1;
  char commandLine[] = "";
  return WinMain(instance, 0, commandLine, win::SW_SHOWNORMAL);
}
