#include "fonts/fonttable.h"

int FONTFUNC(const LOGFONT *, const TEXTMETRIC *, int, LPVOID) {
  return 0;
}
