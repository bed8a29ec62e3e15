// The font table and its enumeration callback.
#pragma once

#include "app/appstate.h"

int FONTFUNC(const LOGFONT *font, const TEXTMETRIC *metrics, int type, LPVOID data);
