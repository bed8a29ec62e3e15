// Device contexts on pixel surfaces that the user module owns: a window's
// backing image, an owner-drawn control. Pixels are 32-bit premultiplied ARGB
// (cairo's ARGB32, Qt's ARGB32_Premultiplied), and must outlive the context.
#pragma once

#include "platform/types.h"

namespace win::internal {

HDC CreateSurfaceDC(BYTE *pixels, int width, int height, int stride);
// Deletes the context made by CreateSurfaceDC (DeleteDC does the same).
void DeleteSurfaceDC(HDC hdc);

} // namespace win::internal
