// Line numbers: the count of a text's source lines, which sets the width
// of the numbers' gutter.
#pragma once

#include "app/appstate.h"

// The source lines of a text block of size bytes, its terminator included;
// blank lines count. Counted once per text and grown with it as capture
// appends to it.
int TextLineCount(HGLOBAL text, const char *bytes, DWORD size);
// Forgets the count: the text it was for is gone.
void ForgetLineCount();
// TRUE when text, grown in place from oldSize bytes, keeps the gutter it
// had (its widest number has as many digits), as far as the count knows.
BOOL GutterKeepsWidth(HGLOBAL text, DWORD oldSize);
