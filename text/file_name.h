// The bare name of a file, as the current text's name and the print job's
// document name hold it.
#pragma once

#include "app/appstate.h"

// The part of path after its last '/', pointing into path: the whole of a
// name that has none, and "" for a path that ends in one. A '\' is part of a
// name, as the layer's file functions read it.
LPCSTR FileBaseName(LPCSTR path);
