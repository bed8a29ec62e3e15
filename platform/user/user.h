// USER: window classes, windows, the message queue, painting, input, menus,
// accelerators, dialog boxes and controls, message boxes, beeps, cursors and
// the clipboard with its viewer chain.
#pragma once

#include "platform/resource_script.h"
#include "platform/types.h"

namespace win {

// Instances. The layer's entry point creates the program's instance from its
// resource script and calls WinMain with it (hPrevInstance is always 0).
HINSTANCE CreateInstance(const RESOURCESCRIPT *resources);
// A process that prints and shows nothing asks for no display: the back end
// then runs without one. Only before the first window, box, beep or cursor;
// FALSE after.
BOOL RunWithoutDisplay();

// Window classes and windows.
ATOM RegisterClass(const WNDCLASS *cls);
BOOL GetClassInfo(HINSTANCE inst, LPCSTR className, WNDCLASS *out);
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE inst, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmdShow);
void UpdateWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
void SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR out, int size);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
void GetClientRect(HWND hwnd, RECT *out);
void GetWindowRect(HWND hwnd, RECT *out);
int GetSystemMetrics(int index);
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// Messages. One thread, one queue: every modal state runs the layer's own
// loop, and a quit request made inside one is never lost.
BOOL GetMessage(MSG *msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessage(MSG *msg, HWND hwnd, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG *msg);
LRESULT DispatchMessage(const MSG *msg);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Painting. Each window has a backing image; WM_PAINT is made when the queue
// is empty and an update region exists.
BOOL InvalidateRect(HWND hwnd, const RECT *rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT *rect);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT *ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT *ps);

// Keyboard.
short GetKeyState(int virtualKey);

// Menus.
HMENU LoadMenu(HINSTANCE inst, LPCSTR name);
HMENU GetMenu(HWND hwnd);
BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags); // previous state, or -1
UINT GetMenuState(HMENU menu, UINT id, UINT flags);
void DrawMenuBar(HWND hwnd);

// Accelerators.
HACCEL LoadAccelerators(HINSTANCE inst, LPCSTR name);
int TranslateAccelerator(HWND hwnd, HACCEL accel, MSG *msg);

// Message boxes and beeps.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
void MessageBeep(UINT type);

// Icons and cursors.
HICON LoadIcon(HINSTANCE inst, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE inst, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);

// Dialog boxes and controls.
int DialogBox(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc);
BOOL EndDialog(HWND dlg, int result);
HWND GetDlgItem(HWND dlg, int id);
LRESULT SendDlgItemMessage(HWND dlg, int id, UINT message, WPARAM wParam, LPARAM lParam);
UINT GetDlgItemInt(HWND dlg, int id, BOOL *translated, BOOL isSigned);
void SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned);
int GetDlgItemText(HWND dlg, int id, LPSTR out, int size);
void SetDlgItemText(HWND dlg, int id, LPCSTR text);
int DlgDirList(HWND dlg, LPSTR pathSpec, int listId, int staticId, UINT fileType);
BOOL DlgDirSelect(HWND dlg, LPSTR out, int listId);

// Characters of the 8-bit set: a valid UTF-8 sequence, else one byte.
// AnsiNext steps over the character at s, but never past a NUL (at a NUL it
// returns s). AnsiPrev returns the start of the character before current,
// and start when current is start or before it.
LPSTR AnsiNext(LPCSTR s);
LPSTR AnsiPrev(LPCSTR start, LPCSTR current);

// Clipboard (the desktop's CLIPBOARD selection) and the viewer chain.
BOOL OpenClipboard(HWND hwnd);
BOOL CloseClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
HANDLE GetClipboardData(UINT format); // a global memory block owned by the clipboard
HWND SetClipboardViewer(HWND hwnd);
BOOL ChangeClipboardChain(HWND remove, HWND next);
HWND GetClipboardViewer();
// FALSE where the desktop tells a viewer only of copies made while one of
// the program's windows has the focus (a Wayland-only desktop).
BOOL IsClipboardViewerAvailable();

} // namespace win
