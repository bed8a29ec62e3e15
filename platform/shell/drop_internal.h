// The shell module's narrow interface to its back end. Private to the layer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/types.h"

namespace win {
namespace shell {

// The back end calls this when local files are dropped on a window that
// takes them: it makes a drop handle and posts WM_DROPFILES with it. False
// (and no handle left behind) when the message cannot be posted.
bool PostDroppedFiles(HWND hwnd, std::vector<std::string> paths, POINT at);
// Drop handles not yet finished.
std::size_t OpenDrops();

} // namespace shell

namespace qt {

// Lets the window's widget take drags (or stops it).
bool SetNativeDropTarget(HWND hwnd, bool accept);

} // namespace qt
} // namespace win
