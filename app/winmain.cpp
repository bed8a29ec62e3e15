// The entry point: read the command line, then register the class, create
// the main window and run the loop; or, with --print, print and exit with no
// window at all.
#include <cstdio>

#include "app/app.h"
#include "app/command_line.h"
#include "app/print_files.h"
#include "output/preview.h"
#include "platform/entry/entry.h"
#include "text/dropped_file.h"

BOOL InitApplication(HINSTANCE hInstance) {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = WNDPROC;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = hInstance;
  wc.hIcon = LoadIcon(hInstance, "KORVANEL");
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = COLOR_WINDOW + 1;
  wc.lpszMenuName = szAppName;
  wc.lpszClassName = szAppName;
  return RegisterClass(&wc) != 0;
}

HWND InitInstance(HINSTANCE hInstance, int nCmdShow) {
  HWND hwnd = CreateWindow(szAppName, szAppName, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0, hInstance, nullptr);
  if (hwnd)
    ShowWindow(hwnd, nCmdShow);
  return hwnd;
}

namespace {

// The parser reads the layer's argument vector, in which a file name that
// holds a space is still one argument. FALSE when the command line alone ends
// the program, with its status.
BOOL ReadCommandLine(COMMANDLINE *command, int *status) {
  int argc = 0;
  LPSTR *argv = GetCommandArgs(&argc);
  switch (ParseCommandLine(argc, argv, command)) {
  case ParseResult::Help:
    WriteUsage(stdout);
    *status = EXIT_PRINTED;
    return FALSE;
  case ParseResult::Version:
    WriteVersion(stdout);
    *status = EXIT_PRINTED;
    return FALSE;
  case ParseResult::Usage: {
    // It may quote an argument: a name on stderr is never shown raw.
    char szShown[ESCAPED_BYTES_PER_BYTE * sizeof command->szError];
    EscapeControlChars(szShown, command->szError, sizeof szShown);
    std::fprintf(stderr, "korvanel: %s\n", szShown);
    WriteUsage(stderr);
    *status = EXIT_USAGE;
    return FALSE;
  }
  case ParseResult::Run:
    break;
  }
  return TRUE;
}

// The next message. While none is waiting, the preview's page count goes on
// in short slices; once it is done, the loop waits as usual.
BOOL NextMessage(HWND hwnd, MSG *msg) {
  while (PreviewCountPending()) {
    if (PeekMessage(msg, 0, 0, 0, PM_REMOVE))
      return msg->message != WM_QUIT;
    CountPreviewPages(hwnd);
  }
  return GetMessage(msg, 0, 0, 0);
}

} // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow) {
  COMMANDLINE command;
  int status = 0;
  if (!ReadCommandLine(&command, &status))
    return status;
  ShowDiagnostics(command.bVerbose);
  if (command.bPrint) {
    RunWithoutDisplay();
    return PrintFiles(hInstance, &command);
  }

  // Without a class or a window (no display, say) the program cannot run.
  if (!hPrevInstance && !InitApplication(hInstance))
    return 1;
  HACCEL hAccel = LoadAccelerators(hInstance, szAppName);
  HWND hwnd = InitInstance(hInstance, nCmdShow);
  if (!hwnd)
    return 1;
  // FILE opens as a dropped file does: as if chosen in Open.
  if (command.nFiles == 1)
    OpenFileByName(hwnd, command.lpFiles[0]);

  MSG msg;
  while (NextMessage(hwnd, &msg)) {
    if (!TranslateAccelerator(hwnd, hAccel, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}
