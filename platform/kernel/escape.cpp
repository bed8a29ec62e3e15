// Text for a line of stderr, escaped as `ls -b` escapes names.
#include <cstdio>
#include <functional>

#include "platform/kernel/kernel.h"
#include "platform/kernel/strings.h"

namespace win {
namespace {

bool Continues(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at the start of text (no
// overlong form, no surrogate, nothing past U+10FFFF), 0 when none starts
// there; its code point in *code.
std::size_t Utf8Character(std::string_view text, char32_t *code) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length)
    return 0;
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!Continues(byte))
      return 0;
    value = (value << 6) | (byte & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  *code = value;
  return length;
}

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
      char32_t code = 0;
      const std::size_t length = Utf8Character(text.substr(i), &code);
      if (length == 0) {
        going = octal(byte);
        ++i;
      } else if (code <= 0x9F) {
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
