// Reading a profile file whole, and replacing it atomically.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win::kernel {

// The file's bytes; nullopt when there is no such file or it cannot be read.
std::optional<std::string> ReadProfileFile(const std::string &path);
// Writes a temporary file beside path, flushes it to the disk and renames it
// over path, creating the folder as needed. A link is written through to the
// regular file it ends at, and stays a link; a path that is not a regular
// file or a link to one is refused. On failure nothing has changed.
bool ReplaceProfileFile(const std::string &path, std::string_view text);

} // namespace win::kernel
