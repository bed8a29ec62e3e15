// Font records and metrics between a context's logical units and its device
// pixels.
#pragma once

#include "platform/gdi/mapping.h"

namespace win::gdi {

LOGFONT LogFontToDevice(const Mapping &m, const LOGFONT &lf);
LOGFONT LogFontToLogical(const Mapping &m, const LOGFONT &lf);
TEXTMETRIC MetricsToLogical(const Mapping &m, const TEXTMETRIC &tm);

} // namespace win::gdi
