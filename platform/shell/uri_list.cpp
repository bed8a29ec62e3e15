// text/uri-list to local paths.
#include "platform/shell/backend_drop.h"

#include <unistd.h>

#include <optional>

#include "platform/kernel/strings.h"

namespace win::shell {
namespace {

// Splits the list into lines, trims them and keeps those that LocalPath accepts as files on this
// machine. LocalPath strips the scheme and host, then Unescaped decodes the remaining path. A line
// that fails any step is skipped without ending the scan, so the result may be empty.
bool IsThisHost(std::string_view host) {
  if (host.empty() || kernel::EqualNoCase(host, "localhost"))
    return true;
  // The last byte is withheld from gethostname and stays zero, so the name is terminated even if
  // cut short.
  char name[256] = {};
  return gethostname(name, sizeof name - 1) == 0 && kernel::EqualNoCase(host, name);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  c = kernel::FoldCase(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A '%' that starts no escape stays as it is, as lenient readers keep it.
std::optional<std::string> Unescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    int high = -1, low = -1;
    // Both digits must exist: "%41" becomes 4 * 16 + 1 = 65, 'A', while a trailing "%4" is copied
    // unchanged.
    if (text[i] == '%' && i + 2 < text.size() && (high = HexDigit(text[i + 1])) >= 0 &&
        (low = HexDigit(text[i + 2])) >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  // Checked after decoding, since "%00" only now turns into a NUL.
  if (out.find('\0') != std::string::npos)
    return std::nullopt;
  return out;
}

// file:///path, file://host/path and file:/path.
std::optional<std::string> LocalPath(std::string_view uri) {
  constexpr std::string_view scheme = "file:";
  if (uri.size() <= scheme.size() || !kernel::EqualNoCase(uri.substr(0, scheme.size()), scheme))
    return std::nullopt;
  std::string_view rest = uri.substr(scheme.size());
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos || !IsThisHost(rest.substr(0, slash)))
      return std::nullopt;
    rest.remove_prefix(slash);
  }
  if (rest.empty() || rest.front() != '/')
    return std::nullopt;
  return Unescaped(rest);
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
    line.remove_prefix(1);
  return line;
}

} // namespace

std::vector<std::string> LocalFilesOfUriList(std::string_view list) {
  std::vector<std::string> paths;
  while (!list.empty()) {
    const std::size_t end = list.find('\n');
    const std::string_view line = Trimmed(list.substr(0, end));
    // A last line without a newline consumes the rest; npos + 1 would wrap to 0 and loop forever.
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    if (line.empty() || line.front() == '#')
      continue;
    if (std::optional<std::string> path = LocalPath(line))
      paths.push_back(std::move(*path));
  }
  return paths;
}

} // namespace win::shell
