// The Fonts command and its three dialogs.
#pragma once

#include "app/appstate.h"

LRESULT CmdFonts(HWND hwnd);
BOOL FONTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL TYPEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SCALEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// The style list's text of a record: "Roman" or "Italic", then ", Bold" or ", Light".
void StyleText(const FONTRECORD *record, char *out, int size);
