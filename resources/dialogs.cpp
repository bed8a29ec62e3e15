// The dialog templates of the program.
#include "resources/dialogs.h"

#include "platform/api.h"

const DLGTEMPLATE GetFileTemplate = {};
const DLGTEMPLATE PageTemplate = {};
const DLGTEMPLATE GetFontTemplate = {};
const DLGTEMPLATE ScaleTemplate = {};
