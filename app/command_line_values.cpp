// Reading option values. Numbers are read digit by digit: no locale can
// turn "0.5in" into something else, and nothing overflows.
#include "app/command_line_values.h"

#include <climits>
#include <cstdio>

namespace {

BOOL IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits at *text as a number up to max; FALSE for none, or for more.
BOOL ReadDigits(LPCSTR *text, long long max, long long *value) {
  LPCSTR p = *text;
  if (!IsDigit(*p))
    return FALSE;
  long long n = 0;
  for (; IsDigit(*p); ++p) {
    n = n * 10 + (*p - '0');
    if (n > max)
      return FALSE;
  }
  *text = p;
  *value = n;
  return TRUE;
}

// Far beyond any paper, and still far from overflow in thousandths; digits
// past the sixth decimal are below a thousandth of an inch.
constexpr long long MARGIN_MAX_WHOLE = 999999;
constexpr long long MARGIN_MAX_SCALE = 1000000;

struct MARGINUNIT {
  LPCSTR szName;
  // Thousandths of an inch per unit, as a fraction.
  long long nPerUnit;
  long long nDivisor;
};
constexpr MARGINUNIT MARGINUNITS[] = {
    {"", 1000, 72},
    {"pt", 1000, 72},
    {"mm", 10000, 254},
    {"in", 1000, 1},
};

BOOL SameLetters(LPCSTR a, LPCSTR b, int count) {
  for (int i = 0; i < count; ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i])
      return FALSE;
  }
  return TRUE;
}

// One margin from text to end (exclusive): "12", "12.5mm", ".5in".
BOOL ReadOneMargin(LPCSTR text, LPCSTR end, int *margin) {
  LPCSTR p = text;
  BOOL bDigits = FALSE;
  long long whole = 0;
  for (; p < end && IsDigit(*p); ++p, bDigits = TRUE) {
    whole = whole * 10 + (*p - '0');
    if (whole > MARGIN_MAX_WHOLE)
      return FALSE;
  }
  long long fraction = 0;
  long long scale = 1;
  if (p < end && *p == '.') {
    for (++p; p < end && IsDigit(*p); ++p, bDigits = TRUE) {
      if (scale < MARGIN_MAX_SCALE) {
        fraction = fraction * 10 + (*p - '0');
        scale *= 10;
      }
    }
  }
  if (!bDigits)
    return FALSE;
  const int unitLength = static_cast<int>(end - p);
  for (const MARGINUNIT &unit : MARGINUNITS) {
    if (unitLength != lstrlen(unit.szName) || !SameLetters(p, unit.szName, unitLength))
      continue;
    // Rounded to the nearest thousandth of an inch.
    long long numerator = (whole * scale + fraction) * unit.nPerUnit;
    long long denominator = scale * unit.nDivisor;
    *margin = static_cast<int>((2 * numerator + denominator) / (2 * denominator));
    return TRUE;
  }
  return FALSE;
}

struct PAPERNAME {
  LPCSTR szName;
  short nCode;
};
constexpr PAPERNAME PAPERS[] = {
    {"A3", DMPAPER_A3},         {"A4", DMPAPER_A4},       {"A5", DMPAPER_A5},
    {"Letter", DMPAPER_LETTER}, {"Legal", DMPAPER_LEGAL},
};

} // namespace

const char PAPER_NAMES[] = "A3, A4, A5, Letter or Legal";

BOOL ReadWholeNumber(LPCSTR text, int min, int max, int *value) {
  long long n = 0;
  if (!ReadDigits(&text, max, &n) || *text != '\0' || n < min)
    return FALSE;
  *value = static_cast<int>(n);
  return TRUE;
}

LPCSTR ReadMargins(LPCSTR text, int margins[MARGIN_COUNT]) {
  static constexpr char NOT_FOUR[] =
      "give four margins, left, right, top and bottom, or one for all";
  int read[MARGIN_COUNT];
  int count = 0;
  for (LPCSTR start = text;;) {
    LPCSTR end = start;
    while (*end != '\0' && *end != ',')
      ++end;
    if (count == MARGIN_COUNT)
      return NOT_FOUR;
    if (end == start)
      read[count] = MARGIN_KEPT;
    else if (!ReadOneMargin(start, end, &read[count]))
      return "each margin is a number of points, or of millimetres or inches with mm or in "
             "after it (12, 10mm, 0.5in)";
    ++count;
    if (*end == '\0')
      break;
    start = end + 1;
  }
  if (count != 1 && count != MARGIN_COUNT)
    return NOT_FOUR;
  if (count == 1 && read[0] == MARGIN_KEPT)
    return "no margin given";
  for (int i = 0; i < MARGIN_COUNT; ++i)
    margins[i] = read[count == 1 ? 0 : i];
  return nullptr;
}

LPCSTR ReadPageList(LPCSTR text, PAGESELECTION *pages) {
  PAGESELECTION read{};
  LPCSTR p = text;
  for (;;) {
    long long from = 1;
    long long to = 0;
    BOOL bFrom = *p != '-';
    if (bFrom && !ReadDigits(&p, INT_MAX, &from))
      return "a page list is pages and ranges such as 1-3,7,10-";
    if (*p == '-') {
      ++p;
      // "N-" runs to the end; "-" alone names no page at all.
      if (bFrom && (*p == ',' || *p == '\0'))
        to = INT_MAX;
      else if (!ReadDigits(&p, INT_MAX, &to))
        return "a page list is pages and ranges such as 1-3,7,10-";
    } else {
      to = from;
    }
    if (from < 1)
      return "pages are numbered from 1";
    if (to < from)
      return "a range runs from its first page to its last";
    static_assert(PAGESELECTION_MAX == 64, "the message names the limit");
    if (read.nRanges == PAGESELECTION_MAX)
      return "a page list has at most 64 pages and ranges";
    read.Range[read.nRanges++] = {static_cast<int>(from), static_cast<int>(to)};
    if (*p == '\0')
      break;
    if (*p != ',')
      return "a page list is pages and ranges such as 1-3,7,10-";
    ++p;
  }
  *pages = read;
  return nullptr;
}

short PaperCodeNamed(LPCSTR name) {
  for (const PAPERNAME &paper : PAPERS) {
    if (lstrcmpi(name, paper.szName) == 0)
      return paper.nCode;
  }
  return 0;
}

LPCSTR PaperCodeName(short code) {
  for (const PAPERNAME &paper : PAPERS) {
    if (paper.nCode == code)
      return paper.szName;
  }
  return "";
}

void FormatInches(char *out, int thousandths) {
  int whole = thousandths / 1000;
  int rest = thousandths % 1000;
  if (rest == 0)
    std::snprintf(out, 24, "%din", whole);
  else if (rest % 100 == 0)
    std::snprintf(out, 24, "%d.%01din", whole, rest / 100);
  else if (rest % 10 == 0)
    std::snprintf(out, 24, "%d.%02din", whole, rest / 10);
  else
    std::snprintf(out, 24, "%d.%03din", whole, rest);
}
