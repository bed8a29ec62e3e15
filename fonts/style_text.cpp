// The style list's text of a record.
#include "fonts/font_dialogs.h"

void StyleText(const FONTRECORD *record, char *out, int size) {
  char text[16];
  lstrcpy(text, record->lfItalic ? "Italic" : "Roman");
  if (record->lfWeight > FW_NORMAL)
    lstrcat(text, ", Bold");
  else if (record->lfWeight < FW_NORMAL)
    lstrcat(text, ", Light");
  if (size > lstrlen(text))
    lstrcpy(out, text);
  else if (size > 0)
    out[0] = 0;
}
