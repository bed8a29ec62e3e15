// SHELL: files dropped on a window from a file manager. A window that calls
// DragAcceptFiles gets WM_DROPFILES with a drop handle in wParam when local
// files are dropped on it; the window reads the names with DragQueryFile and
// releases the handle with DragFinish.
#pragma once

#include "platform/types.h"

namespace win {

constexpr UINT WM_DROPFILES = 0x0233;
using HDROP = HANDLE;

// Lets a window take dropped files (or stops it). Only local files are
// offered to it; a drag of anything else is refused.
void DragAcceptFiles(HWND hwnd, BOOL accept);
// With index 0xFFFFFFFF, the number of files. With no buffer, the length of
// file index's name (without its NUL). Else copies at most size - 1 bytes
// of the name and a NUL, and returns the bytes copied. A name is the path as
// the file manager gave it, byte for byte. 0 for a bad handle or index.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR out, UINT size);
// Where the drop landed, in client coordinates: TRUE when inside the client
// area.
BOOL DragQueryPoint(HDROP drop, POINT *out);
// Releases the handle; it is refused from then on.
void DragFinish(HDROP drop);

} // namespace win
