#include "app/app.h"
#include "platform/entry/entry.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return 0;
}
