// The main window procedure: a table of messages and a table of commands.
#include "app/app.h"
#include "fonts/font_dialogs.h"
#include "output/preview.h"
#include "output/print_job.h"
#include "output/print_pages_dialog.h"
#include "output/printer.h"
#include "output/printer_setup.h"
#include "settings/layout_dialog.h"
#include "text/clipboard_commands.h"
#include "text/dropped_file.h"
#include "text/open_dialog.h"

namespace {

// Handlers that need only the window get a thin adapter like this one, because the message table
// holds pointers of a single three-argument signature.
LRESULT OnSizeMessage(HWND hwnd, WPARAM, LPARAM) {
  return OnSize(hwnd);
}
LRESULT OnPaintMessage(HWND hwnd, WPARAM, LPARAM) {
  return OnPaint(hwnd);
}

// Neither parameter is examined, so a change to any setting rereads the printer name.
LRESULT OnWinIniChange(HWND, WPARAM, LPARAM) {
  ReadPrinterName();
  return 0;
}

LRESULT OnStatusClick(HWND hwnd, WPARAM, LPARAM) {
  // bStopped is 0 only while a job runs; OnInitMenu grays IDM_ABORT, which runs the same
  // CmdStatus, by the same flag.
  if (!appstate.bStopped)
    CmdStatus(hwnd);
  return 0;
}

LRESULT OnDrawClipboardMessage(HWND hwnd, WPARAM, LPARAM) {
  return OnDrawClipboard(hwnd);
}

struct COMMAND {
  UINT id;
  LRESULT (*run)(HWND hwnd);
};

constexpr COMMAND Commands[] = {
    {IDM_SETUP, CmdPrintSetup},    {IDM_OPEN, CmdOpen},
    {IDM_PRINT, CmdPrint},         {IDM_PRINTPAGES, CmdPrintPages},
    {IDM_LAYOUT, CmdLayout},       {IDM_FONTS, CmdFonts},
    {IDM_PASTE, CmdPaste},         {IDM_CAPTURE, CmdCapture},
    {IDM_RELEASE, CmdRelease},     {IDM_EXIT, CmdExit},
    {IDM_PREVPAGE, CmdPrevPage},   {IDM_NEXTPAGE, CmdNextPage},
    {IDM_FIRSTPAGE, CmdFirstPage}, {IDM_LASTPAGE, CmdLastPage},
    {IDM_ABOUT, CmdAbout},         {IDM_ABORT, CmdStatus},
};

LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM) {
  // Tested before the lookup so that the chosen command, even IDM_EXIT, shows its help instead of
  // running. OnHelpCommand clears the mode, so the next command runs normally.
  if (appstate.bHelpMode)
    return OnHelpCommand(hwnd, wParam);
  for (const COMMAND &command : Commands)
    if (command.id == wParam)
      return command.run(hwnd);
  return 0;
}

struct MESSAGE {
  UINT message;
  LRESULT (*handle)(HWND hwnd, WPARAM wParam, LPARAM lParam);
};

// A message listed here never reaches DefWindowProc, so its handler must do all the work: OnClose,
// for one, has to call DestroyWindow itself.
constexpr MESSAGE Messages[] = {
    {WM_CREATE, OnCreate},
    {WM_DESTROY, OnDestroy},
    {WM_SIZE, OnSizeMessage},
    {WM_PAINT, OnPaintMessage},
    {WM_CLOSE, OnClose},
    {WM_WININICHANGE, OnWinIniChange},
    {WM_KEYDOWN, OnHelpKey},
    {WM_COMMAND, OnCommand},
    {WM_INITMENU, OnInitMenu},
    {WM_LBUTTONDBLCLK, OnStatusClick},
    {WM_RBUTTONDOWN, OnArmHelp},
    {WM_DRAWCLIPBOARD, OnDrawClipboardMessage},
    {WM_CHANGECBCHAIN, OnChangeCbChain},
    {WM_DROPFILES, OnDropFiles},
    {WM_MOUSEWHEEL, OnMouseWheel},
};

} // namespace

LRESULT WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The first matching entry wins, and its result is returned as it stands; a second entry for the
  // same message would never run.
  for (const MESSAGE &entry : Messages)
    if (entry.message == message)
      return entry.handle(hwnd, wParam, lParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}
