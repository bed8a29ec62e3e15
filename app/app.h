// The application shell: the window procedure, its handlers and context help.
#pragma once

#include "app/appstate.h"

// Command ids of the main menu.
enum : UINT {
  IDM_SETUP = 10,
  IDM_OPEN = 15,
  IDM_PRINT = 20,
  IDM_PRINTPAGES = 25,
  IDM_LAYOUT = 30,
  IDM_FONTS = 40,
  IDM_PASTE = 50,
  IDM_CAPTURE = 70,
  IDM_RELEASE = 80,
  IDM_EXIT = 90,
  // The preview's pages: keys of their own, not in the menu.
  IDM_PREVPAGE = 100,
  IDM_NEXTPAGE = 101,
  IDM_FIRSTPAGE = 102,
  IDM_LASTPAGE = 103,
  IDM_ABOUT = 400,
  IDM_ABORT = 500,
};

// String-table entries.
enum : UINT {
  IDS_INIFILE = 0,
  IDS_STATUS = 1,
  IDS_ABOUT = 2,
  IDS_FAILURE = 3,
  IDS_NOCAPTURE = 4,
  IDS_CANTOPEN = 5,
  IDS_FROMAFTERTO = 6,
  IDS_NOTAPAGE = 7,
};

// The resource type of the help texts.
constexpr WORD RT_HELPTEXT = 101;

// The class name and window title, and the caption of the help texts.
inline constexpr char szAppName[] = "Korvanel";

// Start-up: the class once per instance, then the main window, shown.
BOOL InitApplication(HINSTANCE hInstance);
HWND InitInstance(HINSTANCE hInstance, int nCmdShow);

LRESULT WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The creation sequence's fill of the program-wide record, which printing
// from the command line, with no window, shares; FALSE when the font table
// cannot be had.
BOOL InitAppState(HINSTANCE hInstance);

// Window messages.
LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam);
LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam);
LRESULT OnClose(HWND hwnd, WPARAM wParam, LPARAM lParam);
LRESULT OnInitMenu(HWND hwnd, WPARAM wParam, LPARAM lParam);

// Commands of this shell.
LRESULT CmdExit(HWND hwnd);
LRESULT CmdAbout(HWND hwnd);

// Leaving the clipboard-viewer chain and freeing the font table, shared by
// Exit and the window's destruction.
void LeaveViewerChain(HWND hwnd);
void FreeFontTable();

// Context help.
void ShowHelpText(HWND hwnd, HINSTANCE hInst, UINT number);
LRESULT OnHelpKey(HWND hwnd, WPARAM wParam, LPARAM lParam);
LRESULT OnArmHelp(HWND hwnd, WPARAM wParam, LPARAM lParam);
LRESULT OnHelpCommand(HWND hwnd, WPARAM wParam);
