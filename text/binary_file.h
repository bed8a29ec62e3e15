// Whether a file holds text or the bytes of a program, an image, an archive.
#pragma once

#include "app/appstate.h"

// TRUE for a file with a NUL in its first 64 KiB, as grep and diff call a
// file binary. A file that starts with a UTF-16 byte-order mark is looked
// at as UTF-16: only a NUL character counts, not the zero half of a
// character. FALSE for a file that cannot be read: the load says why.
BOOL IsBinaryFile(LPCSTR path);
