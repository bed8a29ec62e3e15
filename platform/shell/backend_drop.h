// The shell module's interface to its back end, which the module owns: the
// back end marks the windows that take drops, reads what a file manager
// drops on them, and hands the files to the module.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace win {
namespace shell {

// The local paths of a text/uri-list's file URIs (RFC 2483), as file
// managers offer dropped files, in order, percent escapes decoded to the
// bytes they stand for. Comments, URIs of other schemes and of other hosts,
// and paths holding a NUL byte are left out.
std::vector<std::string> LocalFilesOfUriList(std::string_view list);

// The back end calls this when local files are dropped on a window that
// takes them: it makes a drop handle and posts WM_DROPFILES with it. False
// (and no handle left behind) when the message cannot be posted.
bool PostDroppedFiles(HWND hwnd, std::vector<std::string> paths, POINT at);
// Drop handles not yet finished.
std::size_t OpenDrops();

} // namespace shell

namespace qt {

// Lets the window's widget take drags (or stops it). The back end
// implements it.
bool SetNativeDropTarget(HWND hwnd, bool accept);

} // namespace qt
} // namespace win
