// Device contexts on pixel surfaces that the user module owns: a window's
// backing image, an owner-drawn control. Pixels are 32-bit premultiplied ARGB
// (cairo's ARGB32, Qt's ARGB32_Premultiplied), and must outlive the context.
//
// width and height count the image's own pixels; ratio is how many of them
// make one logical pixel (the window's device pixel ratio). The context works
// in logical pixels, as the program does, and cairo draws at the image's full
// resolution, so text on a HiDPI screen is sharp rather than scaled up.
#pragma once

#include "platform/types.h"

namespace win::internal {

HDC CreateSurfaceDC(BYTE *pixels, int width, int height, int stride, double ratio = 1.0);
// Deletes the context made by CreateSurfaceDC (DeleteDC does the same).
void DeleteSurfaceDC(HDC hdc);

// Image pixels for a logical length at a ratio (rounded up, so the image
// covers every logical pixel), and the logical length such an image covers.
int DevicePixels(int logical, double ratio);
int LogicalPixels(int device, double ratio);

} // namespace win::internal
