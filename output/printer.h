// Printer access: the default printer from the system profile.
#pragma once

#include "app/appstate.h"

void ReadPrinterName();
// Takes a device= value ("device,driver,port") as the printer; FALSE, with
// no printer, for an empty value or one that szDevice cannot hold.
BOOL SetPrinterName(LPCSTR value);
// The printer, with the run's settings (PrinterMode) when it has any.
HDC OpenPrinterDC();
// The printer with these settings over the driver's own, or none (nullptr).
HDC OpenPrinterDCWith(const DEVMODE *mode);
// The three NUL-separated fields of szDevice.
LPCSTR PrinterDeviceName();
LPCSTR PrinterDriverName();
LPCSTR PrinterPortName();
