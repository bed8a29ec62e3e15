// The entry point: register the class, create the main window, run the loop.
#include "app/app.h"
#include "output/preview.h"
#include "platform/entry/entry.h"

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

// The next message. While none is waiting, the preview's page count goes on
// in short slices; once it is done, the loop waits as usual.
static BOOL NextMessage(HWND hwnd, MSG *msg) {
  while (PreviewCountPending()) {
    if (PeekMessage(msg, 0, 0, 0, PM_REMOVE))
      return msg->message != WM_QUIT;
    CountPreviewPages(hwnd);
  }
  return GetMessage(msg, 0, 0, 0);
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow) {
  if (!hPrevInstance && !InitApplication(hInstance))
    return 0;
  HACCEL hAccel = LoadAccelerators(hInstance, szAppName);
  HWND hwnd = InitInstance(hInstance, nCmdShow);
  // Without a window nothing could ever end the loop.
  if (!hwnd)
    return 0;

  MSG msg;
  while (NextMessage(hwnd, &msg)) {
    if (!TranslateAccelerator(hwnd, hAccel, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}
