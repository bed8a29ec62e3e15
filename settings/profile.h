// The profile settings: the layout keys and the current font in KORVANEL.INI.
#pragma once

#include "app/appstate.h"

void ReadProfileSettings();
void WriteLayoutSettings();
void WriteFontSettings();
