// The kernel's string helpers, which the rest of the layer uses too: the
// layer compares names without regard to case in one way only.
#pragma once

#include <string>
#include <string_view>

namespace win::kernel {

// ASCII letters match without regard to case; other bytes match exactly.
constexpr char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
bool EqualNoCase(std::string_view a, std::string_view b);

// text as a line of stderr shows it (see EscapeControlChars).
std::string EscapedForTerminal(std::string_view text);

// A path the program composed, as the platform writes it: '\' separators
// become '/'. Only for the program's own names (a private profile's name):
// a name from the disk, the user or the environment keeps its '\'.
std::string UnixPath(std::string_view path);

} // namespace win::kernel
