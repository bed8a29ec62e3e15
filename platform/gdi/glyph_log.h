// Where the core's fonts log the glyph runs they draw, for the test seam.
#pragma once

#include "platform/testing/seams.h"

namespace win::gdi {

bool GlyphLogOn();
void LogGlyphRun(test::GlyphRunRecord record);

} // namespace win::gdi
