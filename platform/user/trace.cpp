// The trace of message boxes and beeps for end-to-end tests.
#include "platform/user/trace.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace win::internal {
namespace {

// Tabs and line breaks would split the record: they are written escaped.
std::string Escaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      continue;
    if (c == '\n' || c == '\r')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out;
}

void Append(const std::string &line) {
  const char *path = std::getenv("KORVANEL_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  std::FILE *file = std::fopen(path, "a");
  if (file == nullptr)
    return;
  std::fputs(line.c_str(), file);
  std::fclose(file);
}

} // namespace

void TraceMessageBox(std::string_view caption, std::string_view text) {
  Append("messagebox\t" + Escaped(caption) + "\t" + Escaped(text) + "\n");
}

void TraceBeep(unsigned type) {
  Append("beep\t" + std::to_string(type) + "\n");
}

void TraceReady() {
  static bool written = false;
  if (written)
    return;
  written = true;
  Append("ready\t" + std::to_string(getpid()) + "\n");
}

} // namespace win::internal
