// The dialog templates of the program.
#pragma once

#include "platform/resource_script.h"

extern const win::DLGTEMPLATE GetFileTemplate; // GETFILE
extern const win::DLGTEMPLATE PageTemplate;    // PAGE
extern const win::DLGTEMPLATE GetFontTemplate; // GETFONT
extern const win::DLGTEMPLATE ScaleTemplate;   // SCALE
extern const win::DLGTEMPLATE RangeTemplate;   // RANGE
