// Print Setup: the default printer driver's own setup dialog, reached through
// the DEVICEMODE entry of its module in the system directory.
#include "output/printer_setup.h"

#include "output/printer.h"

using DEVICEMODEFUNC = void (*)(HWND owner, HMODULE driver, LPCSTR device, LPCSTR port);

// The system directory, a separator, the driver name and ".DRV". The name
// comes from the system profile: one that is not a plain module name (a path
// that climbs out of the system directory) is refused before anything loads,
// as Print refuses it. A path that does not fit is refused: a cut one could
// name another file.
static BOOL BuildDriverPath(char *path, UINT size) {
  LPCSTR driver = PrinterDriverName();
  if (!IsPrinterDriverName(driver))
    return FALSE;
  UINT dirLength = GetSystemDirectory(path, size);
  if (dirLength == 0 || dirLength >= size)
    return FALSE;
  UINT needed = dirLength + 1 + static_cast<UINT>(lstrlen(driver)) + 4;
  if (needed >= size)
    return FALSE;
  lstrcatn(path, "/", static_cast<int>(size));
  lstrcatn(path, driver, static_cast<int>(size));
  lstrcatn(path, ".DRV", static_cast<int>(size));
  return TRUE;
}

static void ShowDriverSetup(HWND hwnd, HMODULE driver) {
  auto deviceMode = reinterpret_cast<DEVICEMODEFUNC>(GetProcAddress(driver, "DEVICEMODE"));
  if (deviceMode != nullptr)
    deviceMode(hwnd, driver, PrinterDeviceName(), PrinterPortName());
}

// The module is released as soon as its dialog has closed: the driver's
// settings live in its own files, and printing loads the driver itself.
LRESULT CmdPrintSetup(HWND hwnd) {
  char path[FILENAME_BYTES];
  if (BuildDriverPath(path, sizeof path)) {
    HMODULE driver = LoadLibrary(path);
    appstate.hDriver = driver;
    if (driver != 0) {
      ShowDriverSetup(hwnd, driver);
      FreeLibrary(driver);
      appstate.hDriver = 0;
    }
  }
  InvalidateRect(hwnd, &appstate.rcClient, TRUE);
  return 0;
}
