// The printer's own fixed-pitch face: the default typeface when the profile
// names none, so that columns of text line up.
#pragma once

#include "app/appstate.h"

// Pitch and family of a fixed-pitch face of the modern family (49).
constexpr BYTE FIXED_MODERN = FIXED_PITCH | FF_MODERN;

// Copies into face (size bytes) the face that the current printer realises
// for no name and FIXED_MODERN; FALSE, with face empty, when no printer can
// be opened or it names no face.
BOOL GetPrinterFixedFace(LPSTR face, int size);
