// Text for a line of stderr, escaped as `ls -b` escapes names.
#include <cstdio>
#include <functional>

#include "platform/kernel/charset.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/strings.h"

namespace win {
namespace {

const char *NamedEscape(unsigned char byte) {
  switch (byte) {
  case '\a':
    return "\\a";
  case '\b':
    return "\\b";
  case '\t':
    return "\\t";
  case '\n':
    return "\\n";
  case '\v':
    return "\\v";
  case '\f':
    return "\\f";
  case '\r':
    return "\\r";
  case '\\':
    return "\\\\";
  default:
    return nullptr;
  }
}

// Hands put the escaped text a piece at a time (a byte, an escape, a whole
// character) until it answers false.
void EscapePieces(std::string_view text, const std::function<bool(std::string_view)> &put) {
  std::size_t i = 0;
  auto octal = [&put](unsigned char byte) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\%03o", byte);
    return put(escape);
  };
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    bool going = true;
    if (const char *named = NamedEscape(byte)) {
      going = put(named);
      ++i;
    } else if (byte >= 0x20 && byte < 0x7F) {
      going = put(text.substr(i, 1));
      ++i;
    } else if (byte < 0x80) {
      going = octal(byte);
      ++i;
    } else {
      // The layer's decoder reads a byte that starts no well-formed UTF-8
      // character as a character of one byte.
      const charset::Char c = charset::Decode(text, i);
      const auto length = static_cast<std::size_t>(c.length);
      if (length == 1) {
        going = octal(byte);
        ++i;
      } else if (c.codepoint <= 0x9F) {
        // C1 controls: a terminal may take them as CSI and the like.
        for (std::size_t k = 0; going && k < length; ++k)
          going = octal(static_cast<unsigned char>(text[i + k]));
        i += length;
      } else {
        going = put(text.substr(i, length));
        i += length;
      }
    }
    if (!going)
      return;
  }
}

} // namespace

namespace kernel {
std::string EscapedForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  EscapePieces(text, [&out](std::string_view piece) {
    out += piece;
    return true;
  });
  return out;
}
} // namespace kernel

int EscapeControlChars(LPSTR out, LPCSTR text, int size) {
  if (out == nullptr || size <= 0)
    return 0;
  std::size_t length = 0;
  const auto room = static_cast<std::size_t>(size) - 1;
  EscapePieces(text != nullptr ? text : "", [&](std::string_view piece) {
    if (piece.size() > room - length)
      return false;
    piece.copy(out + length, piece.size());
    length += piece.size();
    return true;
  });
  out[length] = '\0';
  return static_cast<int>(length);
}

} // namespace win
