// Input between the USER module's queue and its back end. One event filter
// of the back end turns Qt's key events on a window's widgets into
// WM_KEYDOWN/WM_SYSKEYDOWN/WM_KEYUP posted to that window, and mouse events on
// a client surface into button messages. Qt does a control's own mouse work
// (clicking a button, picking a list entry); keys to a control come back to
// its widget through DefWindowProc, so a dialog's keyboard handling (in the
// modal loop's filter) sees every key before the control does.
#pragma once

#include "platform/types.h"

namespace win::internal {

// True when the window and all its parents are enabled and no modal box has
// disabled it: input to any other window is dropped.
bool WindowTakesInput(HWND hwnd);
// True when a modal box that is up disables the window's top-level window:
// keys typed into it were meant for the box, which came up after them.
bool WaitsOnModal(HWND hwnd);

// Input messages carry the modifier keys held when they were made:
// GetKeyState answers from the input message most recently taken from the
// queue, as the platform does.
enum KeyModifier : unsigned { MOD_NONE = 0, MOD_SHIFT = 1, MOD_CONTROL = 2, MOD_ALT = 4 };
bool PostInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, unsigned modifiers);

// Key messages. lParam holds a repeat count of 1 in its low word, bit 31 for
// a release, and in bits 32 to 52 the character the key types (0 for none),
// from which TranslateMessage makes WM_CHAR. WM_CHAR's wParam is that
// character's Unicode code point.
LPARAM KeyLParam(char32_t typed, bool release);

// Gives a control's widget a key message back, so that Qt does the
// control's own work: typing, moving in a list, pressing a button with
// Space. The back end implements it.
void DeliverKeyToWidget(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win::internal
