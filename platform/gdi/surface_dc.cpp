// Device contexts on pixel surfaces owned by the user module.
#include "platform/internal/surface_dc.h"

namespace win::internal {

HDC CreateSurfaceDC(BYTE *, int, int, int) { return 0; }
void DeleteSurfaceDC(HDC) {}

} // namespace win::internal
