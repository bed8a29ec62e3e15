// What the typeface and style lists share: the list of the collected records
// with a sample above it. They differ only in each entry's text and in which
// working index the sample follows.
#pragma once

#include "app/appstate.h"

enum : int {
  IDD_FONTLIST = 200,
  IDD_SAMPLE = 201,
};

struct FONTLIST {
  void (*entryText)(const FONTRECORD *record, char *out, int size);
  WORD APPSTATE::*sample;
};

BOOL FontListProc(const FONTLIST &list, HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Draws the sample: the record's typeface name in its own font, black on a
// white box, at the default screen size.
void DrawFontSample(const DRAWITEMSTRUCT *item, const FONTRECORD *record);
