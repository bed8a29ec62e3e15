// The style list's text of a record.
#include "fonts/font_dialogs.h"

// Joins a record's slant and weight into out, as in "Italic, Bold".
void StyleText(const FONTRECORD *record, char *out, int size) {
  char text[16];
  lstrcpyn(text, record->lfItalic ? "Italic" : "Roman", sizeof text);
  if (record->lfWeight > FW_NORMAL)
    lstrcatn(text, ", Bold", sizeof text);
  else if (record->lfWeight < FW_NORMAL)
    lstrcatn(text, ", Light", sizeof text);
  // All or nothing: the 12 characters of "Roman, Light" need size 13.
  if (size > lstrlen(text))
    lstrcpyn(out, text, size);
  else if (size > 0)
    out[0] = 0;
}
