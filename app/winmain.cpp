// The entry point: register the class, create the main window, run the loop.
#include "app/app.h"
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

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow) {
  if (!hPrevInstance && !InitApplication(hInstance))
    return 0;
  HACCEL hAccel = LoadAccelerators(hInstance, szAppName);
  HWND hwnd = InitInstance(hInstance, nCmdShow);
  // Without a window nothing could ever end the loop.
  if (!hwnd)
    return 0;

  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    if (!TranslateAccelerator(hwnd, hAccel, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}
