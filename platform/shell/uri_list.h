// Reading a text/uri-list (RFC 2483), as file managers offer dropped files.
// Private to the layer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win::shell {

// The local paths of the list's file URIs, in order, percent escapes decoded
// to the bytes they stand for. Comments, URIs of other schemes and of other
// hosts, and paths holding a NUL byte are left out.
std::vector<std::string> LocalFilesOfUriList(std::string_view list);

} // namespace win::shell
