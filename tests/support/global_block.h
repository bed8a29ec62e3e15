// Global memory blocks as the text store and the clipboard hand them over,
// made from and read back as bytes.
#pragma once

#include <string>

#include "platform/api.h"

// A global block holding exactly these bytes, as a clipboard owner or an
// earlier operation would leave it.
HGLOBAL Block(const std::string &bytes);

// The whole block, terminator included.
std::string Bytes(HGLOBAL mem);
