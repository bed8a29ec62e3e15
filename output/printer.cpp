#include "output/printer.h"

void ReadPrinterName() {}
HDC OpenPrinterDC() {
  return 0;
}
LPCSTR PrinterDeviceName() {
  return appstate.szDevice;
}
LPCSTR PrinterDriverName() {
  return "";
}
LPCSTR PrinterPortName() {
  return "";
}
