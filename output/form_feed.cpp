// Form feeds: a form feed ends the column (in one column the page), as the
// column's bottom would, and the rest of its line goes on at the top of the
// next. On a column with nothing on it yet, it ends the column only when a
// form feed began that one: a form feed right after a natural page break,
// or at the very start of the text, does nothing. Form feeds at the very
// end start no page: a full page is ended only once more text comes.
#include "output/layout_internal.h"

BOOL FeedForm(LAYOUTRUN *run, CURSOR *cursor, DWORD *pos, BOOL drawn) {
  BOOL full = FALSE;
  if (drawn || cursor->y != run->bodyTop || cursor->fed) {
    full = EndColumn(run, cursor);
    cursor->fed = TRUE;
  }
  *pos += 1;
  if (*pos < run->size && run->text[*pos] == '\0') {
    *pos += 1;
    EndLineStyle(run);
  }
  return full;
}
