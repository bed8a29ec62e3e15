// The layer's 8-bit text as UTF-8: valid UTF-8 stays, any other byte is read
// as a Windows-1252 character.
#pragma once

#include <string>
#include <string_view>

namespace win::drv {

std::string Utf8FromLayerText(std::string_view bytes);
// At most maxBytes of a UTF-8 string, cut before a character, never inside.
std::string_view CutUtf8(std::string_view utf8, std::size_t maxBytes);

} // namespace win::drv
