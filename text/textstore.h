// The text store: one global memory block of converted text, lines ended by
// NUL, the whole ended by one more NUL.
#pragma once

#include "app/appstate.h"

void ConvertControls(BYTE *block, DWORD first, DWORD end);
HGLOBAL LoadTextFile(LPCSTR path);
// Reads an open stream (standard input) to its end, converted as a file is.
HGLOBAL LoadTextStream(HFILE file);
HGLOBAL CopyClipText(HGLOBAL clip);
HGLOBAL AppendClipText(HGLOBAL store, HGLOBAL clip);
