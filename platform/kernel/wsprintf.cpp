// wsprintf and wnsprintf: the conversions that programs of this kind use,
// into an output of at most 1024 bytes with its NUL (wnsprintf: fewer, as
// its buffer holds).
#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/kernel/charset.h"
#include "platform/kernel/kernel.h"

namespace win {
namespace {

constexpr int kOutputLimit = 1024;

// Appends to the output and silently stops at its limit, which leaves room
// for the NUL.
class Output {
public:
  Output(LPSTR out, int limit) : out_(out), limit_(limit) {}
  void Put(char c) {
    if (length_ < limit_ - 1)
      out_[length_++] = c;
    else if (cutCount_ < sizeof cut_)
      cut_[cutCount_++] = c;
  }
  void Put(std::string_view s) {
    for (char c : s)
      Put(c);
  }
  void Pad(int count, char c) {
    for (; count > 0; --count)
      Put(c);
  }
  int Finish() {
    if (cutCount_ > 0) {
      // The last character kept must be whole: the bytes around the cut tell.
      const auto kept = std::min<std::size_t>(static_cast<std::size_t>(length_), sizeof cut_);
      std::string around(out_ + length_ - kept, kept);
      around.append(cut_, cutCount_);
      length_ -= static_cast<int>(kept - charset::BoundaryAtOrBefore(around, kept));
    }
    out_[length_] = '\0';
    return length_;
  }

private:
  LPSTR out_;
  int limit_;
  int length_ = 0;
  // The first bytes that did not fit: a character's bytes after its first.
  char cut_[charset::kMaxLength - 1] = {};
  std::size_t cutCount_ = 0;
};

struct Conversion {
  bool left = false;
  bool zero = false;
  int width = 0;
};

void PutField(Output &out, const Conversion &conversion, std::string_view sign,
              std::string_view body, bool numeric) {
  int pad = conversion.width - static_cast<int>(sign.size() + body.size());
  if (conversion.left) {
    out.Put(sign);
    out.Put(body);
    out.Pad(pad, ' ');
  } else if (conversion.zero && numeric) {
    out.Put(sign);
    out.Pad(pad, '0');
    out.Put(body);
  } else {
    out.Pad(pad, ' ');
    out.Put(sign);
    out.Put(body);
  }
}

std::string_view Digits(unsigned long value, unsigned base, bool upper, char (&buffer)[24]) {
  const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char *end = buffer + sizeof buffer;
  char *p = end;
  do {
    *--p = digits[value % base];
    value /= base;
  } while (value != 0);
  return {p, static_cast<std::size_t>(end - p)};
}

// %ld and %li take a LONG, %lu and %lx a DWORD: both 32 bits, as the
// platform's long is.
int Format(LPSTR out, int limit, LPCSTR format, va_list args) {
  Output result(out, limit);
  if (format == nullptr)
    return result.Finish();
  for (const char *p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      result.Put(*p);
      continue;
    }
    const char *start = p++;
    Conversion conversion;
    for (; *p == '-' || *p == '0'; ++p)
      (*p == '-' ? conversion.left : conversion.zero) = true;
    for (; *p >= '0' && *p <= '9'; ++p)
      conversion.width = std::min(conversion.width * 10 + (*p - '0'), kOutputLimit);
    if (*p == 'l')
      ++p;
    char buffer[24];
    switch (*p) {
    case '%':
      result.Put('%');
      break;
    case 's': {
      const char *s = va_arg(args, const char *);
      PutField(result, conversion, {}, s != nullptr ? s : "(null)", false);
      break;
    }
    case 'c': {
      char c = static_cast<char>(va_arg(args, int));
      PutField(result, conversion, {}, std::string_view(&c, 1), false);
      break;
    }
    case 'd':
    case 'i': {
      long value = va_arg(args, int);
      unsigned long magnitude =
          value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
      PutField(result, conversion, value < 0 ? "-" : "", Digits(magnitude, 10, false, buffer),
               true);
      break;
    }
    case 'u':
    case 'x':
    case 'X': {
      unsigned long value = va_arg(args, unsigned int);
      unsigned base = *p == 'u' ? 10 : 16;
      PutField(result, conversion, {}, Digits(value, base, *p == 'X', buffer), true);
      break;
    }
    default:
      // Not a conversion: the text stands as written.
      if (*p == '\0')
        --p;
      result.Put(std::string_view(start, static_cast<std::size_t>(p - start + 1)));
      break;
    }
  }
  return result.Finish();
}

} // namespace

int wsprintf(LPSTR out, LPCSTR format, ...) {
  if (out == nullptr)
    return 0;
  va_list args;
  va_start(args, format);
  const int length = Format(out, kOutputLimit, format, args);
  va_end(args);
  return length;
}

int wnsprintf(LPSTR out, int size, LPCSTR format, ...) {
  if (out == nullptr || size <= 0)
    return 0;
  va_list args;
  va_start(args, format);
  const int length = Format(out, std::min(size, kOutputLimit), format, args);
  va_end(args);
  return length;
}

} // namespace win
