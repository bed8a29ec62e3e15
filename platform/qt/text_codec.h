// The layer's 8-bit text as Qt strings. Private to platform/qt.
#pragma once

#include <QString>
#include <string_view>

namespace win::qt {

// UTF-8; a byte that does not start a valid UTF-8 sequence is read as the
// Windows-1252 character of that byte.
QString FromLayerText(std::string_view text);

} // namespace win::qt
