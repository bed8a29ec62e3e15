// Printer access: the default printer from the system profile.
#pragma once

#include "app/appstate.h"

void ReadPrinterName();
HDC OpenPrinterDC();
// The three NUL-separated parts of szDevice.
LPCSTR PrinterDeviceName();
LPCSTR PrinterDriverName();
LPCSTR PrinterPortName();
