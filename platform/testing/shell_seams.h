// Test seams of the shell module: a drop as a file manager makes it, through
// the back end's own drag events. The program never calls them.
#pragma once

#include <cstddef>
#include <string>

#include "platform/types.h"

namespace win::test {

// Drags a text/uri-list over the window and drops it at a client point:
// the enter, move and drop events its widget gets from a real drag. The
// source allows a copy, or only a move when copyAllowed is false. True when
// the window took the drop, and then WM_DROPFILES is posted.
bool DropUriList(HWND hwnd, const std::string &uriList, POINT at = {10, 10},
                 bool copyAllowed = true);
// How many times the last DropUriList's source was asked for its list.
std::size_t UriListReadsOfLastDrop();
// Drop handles given out and not yet finished.
std::size_t OpenDropHandles();

} // namespace win::test
