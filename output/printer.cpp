// Printer access: the default printer named by [windows] device= of the
// system profile, as "device,driver,port".
#include "output/printer.h"

#include <cstring>

void ReadPrinterName() {
  // One byte more than szDevice holds, to tell a value that fits from one
  // that was cut: a cut name would name some other printer.
  char value[DEVICE_BYTES + 1];
  GetProfileString("windows", "device", "", value, sizeof value);
  SetPrinterName(value);
}

BOOL SetPrinterName(LPCSTR value) {
  int length = lstrlen(value);
  std::memset(appstate.szDevice, 0, sizeof appstate.szDevice);
  if (length <= 0 || length >= DEVICE_BYTES)
    return FALSE;
  std::memcpy(appstate.szDevice, value, length);
  for (char &c : appstate.szDevice) {
    if (c == ',')
      c = '\0';
  }
  return TRUE;
}

// The field of szDevice at index (0 device, 1 driver, 2 port); "" when it
// is missing.
static LPCSTR DeviceField(int index) {
  const char *field = appstate.szDevice;
  const char *bufferEnd = appstate.szDevice + DEVICE_BYTES;
  for (;;) {
    const void *nul = std::memchr(field, '\0', bufferEnd - field);
    if (nul == nullptr)
      return "";
    if (index-- == 0)
      return field;
    field = static_cast<const char *>(nul) + 1;
    if (field >= bufferEnd)
      return "";
  }
}

LPCSTR PrinterDeviceName() {
  return DeviceField(0);
}

LPCSTR PrinterDriverName() {
  return DeviceField(1);
}

LPCSTR PrinterPortName() {
  return DeviceField(2);
}

// Every context of a run takes the run's settings, so that the preview's
// count, the job and its header all see the same paper.
HDC OpenPrinterDC() {
  return OpenPrinterDCWith(appstate.PrinterMode.dmFields != 0 ? &appstate.PrinterMode : nullptr);
}

HDC OpenPrinterDCWith(const DEVMODE *mode) {
  if (PrinterDriverName()[0] == '\0')
    return 0;
  return CreateDC(PrinterDriverName(), PrinterDeviceName(), PrinterPortName(), mode);
}
