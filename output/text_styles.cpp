// Decoding a line's overstrikes and escape sequences into visible text and
// its styles, as a terminal or a line printer would show them.
#include "output/text_styles.h"

#include <cstring>

namespace {

constexpr char ESC = 0x1B;
constexpr char BS = 0x08;
constexpr char BEL = 0x07;
constexpr DWORD CHAR_BYTES_MAX = 4;
// A parameter too long to mean anything stays at this.
constexpr int PARAM_MAX = 100000;
constexpr int NO_PARAM = -1;
constexpr int SUBPARAMS_MAX = 8;
constexpr int COLOR_CHANNEL_MAX = 255;
constexpr int TERMINAL_COLORS = 256;

bool InRange(char c, int low, int high) {
  return static_cast<BYTE>(c) >= low && static_cast<BYTE>(c) <= high;
}

// The parameters of an SGR sequence, read one at a time: numbers separated
// by ';', each perhaps with sub-parameters after ':'.
struct PARAMREADER {
  const char *text;
  DWORD count;
  DWORD at;
};

// The next parameter (NO_PARAM when it is empty) and the separator after
// it (0 at the end); FALSE when none is left.
BOOL NextParam(PARAMREADER *r, int *value, char *separator) {
  if (r->at > r->count)
    return FALSE;
  int v = NO_PARAM;
  while (r->at < r->count && InRange(r->text[r->at], '0', '9')) {
    int digit = r->text[r->at] - '0';
    v = v == NO_PARAM ? digit : (v > PARAM_MAX / 10 ? PARAM_MAX : v * 10 + digit);
    r->at++;
  }
  *value = v;
  *separator = r->at < r->count ? r->text[r->at] : 0;
  r->at++;
  return TRUE;
}

int ParamOr0(int value) {
  return value == NO_PARAM ? 0 : value;
}

bool IsChannel(int value) {
  return value >= 0 && value <= COLOR_CHANNEL_MAX;
}

void SetColor(TEXTSTYLE *s, BOOL bBack, COLORREF color) {
  if (bBack) {
    s->bFlags |= STYLE_BACK;
    s->crBack = color;
  } else {
    s->bFlags |= STYLE_FORE;
    s->crFore = color;
  }
}

void ClearColor(TEXTSTYLE *s, BOOL bBack) {
  if (bBack) {
    s->bFlags &= static_cast<BYTE>(~STYLE_BACK);
    s->crBack = 0;
  } else {
    s->bFlags &= static_cast<BYTE>(~STYLE_FORE);
    s->crFore = 0;
  }
}

// An extended colour from its numbers after 38 or 48: 5 and an index of
// the 256 colours, or 2 and red, green and blue. Anything else sets none.
void SetExtendedColor(TEXTSTYLE *s, BOOL bBack, const int *n, int count) {
  if (count >= 2 && n[0] == 5 && n[1] >= 0 && n[1] < TERMINAL_COLORS) {
    SetColor(s, bBack, TerminalColor(n[1]));
  } else if (count >= 4 && n[0] == 2 && IsChannel(n[1]) && IsChannel(n[2]) && IsChannel(n[3])) {
    SetColor(s, bBack,
             RGB(static_cast<BYTE>(n[1]), static_cast<BYTE>(n[2]), static_cast<BYTE>(n[3])));
  }
}

// 38 or 48 with its numbers after ';': "38;5;n" or "38;2;r;g;b".
void ReadExtendedColor(PARAMREADER *r, TEXTSTYLE *s, BOOL bBack) {
  int n[4] = {NO_PARAM, NO_PARAM, NO_PARAM, NO_PARAM};
  char separator = 0;
  if (!NextParam(r, &n[0], &separator))
    return;
  int wanted = n[0] == 5 ? 1 : n[0] == 2 ? 3 : 0;
  for (int i = 1; i <= wanted; i++) {
    if (!NextParam(r, &n[i], &separator))
      return;
  }
  SetExtendedColor(s, bBack, n, wanted + 1);
}

// A parameter with sub-parameters: "4:0" (no underline) or "4:n" (an
// underline), "38:5:n", "38:2:r:g:b" and "38:2:space:r:g:b".
void ApplySubParams(int value, const int *sub, int count, TEXTSTYLE *s) {
  if (value == 4 && count >= 1) {
    if (ParamOr0(sub[0]) == 0)
      s->bFlags &= static_cast<BYTE>(~STYLE_UNDERLINE);
    else
      s->bFlags |= STYLE_UNDERLINE;
  } else if ((value == 38 || value == 48) && count >= 1) {
    BOOL bBack = value == 48;
    if (sub[0] == 2 && count >= 5) {
      int rgb[4] = {2, sub[2], sub[3], sub[4]};
      SetExtendedColor(s, bBack, rgb, 4);
    } else {
      SetExtendedColor(s, bBack, sub, count);
    }
  }
}

void ApplyParam(int value, PARAMREADER *r, TEXTSTYLE *s) {
  if (value >= 30 && value <= 37) {
    SetColor(s, FALSE, TerminalColor(value - 30));
  } else if (value >= 40 && value <= 47) {
    SetColor(s, TRUE, TerminalColor(value - 40));
  } else if (value >= 90 && value <= 97) {
    SetColor(s, FALSE, TerminalColor(value - 90 + 8));
  } else if (value >= 100 && value <= 107) {
    SetColor(s, TRUE, TerminalColor(value - 100 + 8));
  } else {
    switch (value) {
    case 0:
      *s = PLAIN_STYLE;
      break;
    case 1:
      s->bFlags |= STYLE_BOLD;
      break;
    case 3:
      s->bFlags |= STYLE_ITALIC;
      break;
    case 4:
      s->bFlags |= STYLE_UNDERLINE;
      break;
    case 7:
      s->bFlags |= STYLE_REVERSE;
      break;
    case 22: // normal intensity: neither bold nor faint (faint prints as normal)
      s->bFlags &= static_cast<BYTE>(~STYLE_BOLD);
      break;
    case 23:
      s->bFlags &= static_cast<BYTE>(~STYLE_ITALIC);
      break;
    case 24:
      s->bFlags &= static_cast<BYTE>(~STYLE_UNDERLINE);
      break;
    case 27:
      s->bFlags &= static_cast<BYTE>(~STYLE_REVERSE);
      break;
    case 38:
    case 48:
      ReadExtendedColor(r, s, value == 48);
      break;
    case 39:
      ClearColor(s, FALSE);
      break;
    case 49:
      ClearColor(s, TRUE);
      break;
    default: // faint, blink, conceal, fonts and the rest draw as they are
      break;
    }
  }
}

// Applies the parameters of "ESC [ params m"; no parameter at all resets.
void ApplySgr(const char *params, DWORD count, TEXTSTYLE *s) {
  PARAMREADER r = {params, count, 0};
  int value = NO_PARAM;
  char separator = 0;
  while (NextParam(&r, &value, &separator)) {
    if (separator == ':') {
      int sub[SUBPARAMS_MAX];
      int subCount = 0;
      int one = NO_PARAM;
      while (separator == ':' && NextParam(&r, &one, &separator)) {
        if (subCount < SUBPARAMS_MAX)
          sub[subCount++] = one;
      }
      ApplySubParams(value, sub, subCount, s);
      continue;
    }
    ApplyParam(ParamOr0(value), &r, s);
  }
}

// A control string (OSC, DCS, SOS, PM, APC) runs to a BEL or to ST (ESC \).
// An ESC that does not begin ST ends it too: it begins the next sequence.
DWORD ControlStringLength(const char *raw, DWORD count, BOOL bAll) {
  for (DWORD k = 2; k < count; k++) {
    if (raw[k] == BEL)
      return k + 1;
    if (raw[k] == ESC) {
      if (k + 1 == count)
        return bAll ? count : 0;
      return raw[k + 1] == '\\' ? k + 2 : k;
    }
  }
  return bAll ? count : 0;
}

// The bytes of the escape sequence at raw (raw[0] is ESC), or 0 when they
// end inside it and more may come; SGR sequences are applied to s.
DWORD EscapeLength(const char *raw, DWORD count, BOOL bAll, TEXTSTYLE *s) {
  if (count < 2)
    return bAll ? count : 0;
  char kind = raw[1];
  if (kind == '[') {
    DWORD k = 2;
    while (k < count && InRange(raw[k], 0x30, 0x3F))
      k++;
    DWORD paramsEnd = k;
    while (k < count && InRange(raw[k], 0x20, 0x2F))
      k++;
    if (k == count)
      return bAll ? count : 0;
    // A byte that belongs to no CSI ends it there, and is read as text.
    if (!InRange(raw[k], 0x40, 0x7E))
      return k;
    BOOL bPrivate = paramsEnd > 2 && InRange(raw[2], '<', '?');
    if (raw[k] == 'm' && k == paramsEnd && !bPrivate)
      ApplySgr(raw + 2, paramsEnd - 2, s);
    return k + 1;
  }
  if (kind == ']' || kind == 'P' || kind == 'X' || kind == '^' || kind == '_')
    return ControlStringLength(raw, count, bAll);
  if (InRange(kind, 0x20, 0x2F)) {
    // Intermediate bytes, then a final byte: ESC ( B and its kind.
    DWORD k = 1;
    while (k < count && InRange(raw[k], 0x20, 0x2F))
      k++;
    if (k == count)
      return bAll ? count : 0;
    return InRange(raw[k], 0x30, 0x7E) ? k + 1 : k;
  }
  // Any other escape is ESC and one character.
  return 1 + CharLengthAt(raw, 1, count);
}

// Where decoding goes: the clean text and its spans.
class Decoder {
public:
  Decoder(const char *raw, STYLEDTEXT *out) : raw_(raw), out_(out) {}

  // A character of the line as it stands.
  void Plain(DWORD at, DWORD length, const TEXTSTYLE &state) {
    DWORD clean = static_cast<DWORD>(out_->clean.size());
    out_->clean.insert(out_->clean.end(), raw_ + at, raw_ + at + length);
    if (!out_->spans.empty()) {
      STYLEDSPAN &last = out_->spans.back();
      if (last.bOverstrike == 0 && last.raw + last.rawLength == at && last.state == state &&
          last.rawLength == last.cleanLength) {
        last.rawLength += length;
        last.cleanLength += length;
        return;
      }
    }
    out_->spans.push_back({at, length, clean, length, state, 0});
  }

  // One overstruck character: rawLength bytes at at, drawn as the length
  // bytes at shown with what the overstrike adds.
  void Struck(DWORD at, DWORD rawLength, DWORD shown, DWORD length, const TEXTSTYLE &state,
              BYTE bAdds) {
    DWORD clean = static_cast<DWORD>(out_->clean.size());
    out_->clean.insert(out_->clean.end(), raw_ + shown, raw_ + shown + length);
    out_->spans.push_back({at, rawLength, clean, length, state, bAdds});
  }

private:
  const char *raw_;
  STYLEDTEXT *out_;
};

// What a run of backspaced characters draws: which character and what it
// adds. A character struck over itself is bold; one struck with an
// underscore is underlined; of any other run, the last character.
struct STRIKE {
  DWORD shown;
  DWORD length;
  BYTE bAdds;
};

bool SameChar(const char *raw, DWORD a, DWORD aLength, DWORD b, DWORD bLength) {
  return aLength == bLength && std::memcmp(raw + a, raw + b, aLength) == 0;
}

// Reads "c BS c ...", from the character at at (its length first); returns
// where it ends, or 0 when more may come that would change it.
DWORD ReadOverstrike(const char *raw, DWORD at, DWORD first, DWORD count, DWORD stop, BOOL bAll,
                     STRIKE *strike) {
  DWORD letter = 0, letterLength = 0; // the character other than '_', once seen
  int letters = 0, underscores = 0, chars = 0;
  BOOL bMixed = FALSE;
  DWORD last = at, lastLength = first;
  DWORD p = at;
  DWORD length = first;
  for (;;) {
    if (length == 1 && raw[p] == '_') {
      underscores++;
    } else if (letters == 0 || SameChar(raw, letter, letterLength, p, length)) {
      letter = p;
      letterLength = length;
      letters++;
    } else {
      bMixed = TRUE;
    }
    last = p;
    lastLength = length;
    chars++;
    p += length;
    if (p == count || raw[p] != BS)
      break;
    while (p < count && raw[p] == BS)
      p++;
    if (p == count || raw[p] == ESC || raw[p] == BEL)
      break;
    if (!bAll && p >= stop)
      return 0;
    length = CharLengthAt(raw, p, count);
  }
  // Run to the end of what is in view, it may go on.
  if (!bAll && p >= count)
    return 0;
  if (bMixed || chars == 1) {
    *strike = {last, lastLength, 0}; // a backspace with nothing after it strikes nothing
  } else if (letters == 0) {
    *strike = {last, lastLength, STYLE_BOLD}; // "_ BS _"
  } else {
    BYTE bAdds =
        static_cast<BYTE>((letters > 1 ? STYLE_BOLD : 0) | (underscores > 0 ? STYLE_UNDERLINE : 0));
    *strike = {letter, letterLength, bAdds};
  }
  return p;
}

} // namespace

DWORD CharLengthAt(const char *text, DWORD at, DWORD count) {
  if (static_cast<BYTE>(text[at]) < 0x80)
    return 1;
  char part[CHAR_BYTES_MAX + 1] = {};
  DWORD left = count - at < CHAR_BYTES_MAX ? count - at : CHAR_BYTES_MAX;
  std::memcpy(part, text + at, left);
  DWORD length = static_cast<DWORD>(AnsiNext(part) - part);
  return length > 0 ? length : 1;
}

BOOL HoldsStyleBytes(const char *raw, DWORD count) {
  // The tests add up (at most one holds), so that the loop runs on many
  // bytes at once.
  BYTE found = 0;
  for (DWORD i = 0; i < count; i++) {
    char b = raw[i];
    found |= static_cast<BYTE>((b == ESC) + (b == BS) + (b == BEL));
  }
  return found != 0;
}

void DecodeStyledText(const char *raw, DWORD count, BOOL bAll, TEXTSTYLE state, STYLEDTEXT *out) {
  out->clean.clear();
  out->spans.clear();
  Decoder decoder(raw, out);
  // Short of the end, a character is read only when the byte after it is
  // in view, so that a backspace after it is seen.
  DWORD stop = bAll || count < CHAR_BYTES_MAX ? count : count - CHAR_BYTES_MAX;
  DWORD i = 0;
  while (i < count) {
    char b = raw[i];
    if (b == ESC) {
      DWORD length = EscapeLength(raw + i, count - i, bAll, &state);
      if (length == 0)
        break;
      i += length;
      continue;
    }
    if (!bAll && i >= stop)
      break;
    // A bell, or a backspace with no character before it, draws nothing.
    if (b == BEL || b == BS) {
      i++;
      continue;
    }
    DWORD length = CharLengthAt(raw, i, count);
    if (i + length < count && raw[i + length] == BS) {
      STRIKE strike;
      DWORD end = ReadOverstrike(raw, i, length, count, stop, bAll, &strike);
      if (end == 0)
        break;
      decoder.Struck(i, end - i, strike.shown, strike.length, state, strike.bAdds);
      i = end;
      continue;
    }
    decoder.Plain(i, length, state);
    i += length;
  }
  out->rawDecoded = i;
  out->endState = state;
}
