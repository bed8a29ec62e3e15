// Print Setup: the driver's own setup dialog.
#pragma once

#include "app/appstate.h"

LRESULT CmdPrintSetup(HWND hwnd);
