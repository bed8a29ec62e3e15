// How long one paint of the main window's preview takes, for a small text, a
// 100 MB text and a 10 MB line without a break: the preview stops at the end
// of the first page, so the three should cost about the same.
// Usage: preview_bench CONFIG_FOLDER; prints one "name value" line per figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/api.h"
#include "platform/entry/entry.h"
#include "platform/testing/seams.h"

namespace {

constexpr int CLIENT_WIDTH = 800;
constexpr int CLIENT_HEIGHT = 1000;
constexpr int WARM_PAINTS = 3;
constexpr int TIMED_PAINTS = 15;

// A text block as the text store makes it: lines ended by NUL, one more NUL
// at the end. line is repeated until the content holds bytes bytes.
HGLOBAL MakeText(const std::string &line, DWORD bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes + 1);
  if (!block)
    return 0;
  char *p = static_cast<char *>(GlobalLock(block));
  for (DWORD at = 0; at < bytes; at += line.size())
    std::memcpy(p + at, line.data(), std::min<DWORD>(line.size(), bytes - at));
  for (DWORD at = 0; at < bytes; ++at) {
    if (p[at] == '\n')
      p[at] = '\0';
  }
  GlobalUnlock(block);
  return block;
}

double PaintMilliseconds(HWND hwnd) {
  auto start = std::chrono::steady_clock::now();
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double MedianPaint(HWND hwnd, HGLOBAL text) {
  appstate.hText = text;
  for (int i = 0; i < WARM_PAINTS; ++i)
    PaintMilliseconds(hwnd);
  std::vector<double> times;
  for (int i = 0; i < TIMED_PAINTS; ++i)
    times.push_back(PaintMilliseconds(hwnd));
  std::sort(times.begin(), times.end());
  appstate.hText = 0;
  return times[times.size() / 2];
}

HWND CreateMainWindow(HINSTANCE inst) {
  WNDCLASS wc = {};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = WNDPROC;
  wc.hInstance = inst;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszMenuName = "Korvanel";
  wc.lpszClassName = "Korvanel";
  if (!RegisterClass(&wc))
    return 0;
  HWND hwnd = CreateWindow("Korvanel", "Korvanel", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                           CLIENT_WIDTH, CLIENT_HEIGHT, 0, 0, inst, nullptr);
  if (!hwnd)
    return 0;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  // Grow the window by what its client area lacks until that is exact.
  RECT outer;
  GetWindowRect(hwnd, &outer);
  int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  for (int tries = 0; tries < 4; ++tries) {
    RECT client;
    GetClientRect(hwnd, &client);
    if (client.right == CLIENT_WIDTH && client.bottom == CLIENT_HEIGHT)
      break;
    width += CLIENT_WIDTH - client.right;
    height += CLIENT_HEIGHT - client.bottom;
    MoveWindow(hwnd, outer.left, outer.top, width, height, TRUE);
    test::PumpMessages();
  }
  return hwnd;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: preview_bench CONFIG_FOLDER\n");
    return 2;
  }
  test::SetConfigFolder(argv[1]);
  HINSTANCE inst = CreateInstance(&ProgramResources);
  HWND hwnd = inst ? CreateMainWindow(inst) : 0;
  if (!hwnd) {
    std::fprintf(stderr, "preview_bench: cannot create the main window\n");
    return 1;
  }
  RECT client;
  GetClientRect(hwnd, &client);
  if (client.right != CLIENT_WIDTH || client.bottom != CLIENT_HEIGHT)
    std::fprintf(stderr, "preview_bench: client area is %dx%d\n", client.right, client.bottom);

  const std::string prose = "The quick brown fox jumps over the lazy dog; "
                            "pack my box with five dozen liquor jugs.\n";
  HGLOBAL small = MakeText(prose, 1000);
  HGLOBAL large = MakeText(prose, 100u * 1000 * 1000);
  HGLOBAL oneLine = MakeText("lorem ipsum dolor sit amet ", 10u * 1000 * 1000);
  if (!small || !large || !oneLine) {
    std::fprintf(stderr, "preview_bench: out of memory\n");
    return 1;
  }
  double ms1k = MedianPaint(hwnd, small);
  double ms100mb = MedianPaint(hwnd, large);
  double msOneLine = MedianPaint(hwnd, oneLine);
  std::printf("preview_ms_1k %.2f\n", ms1k);
  std::printf("preview_ms_100mb %.2f\n", ms100mb);
  std::printf("preview_ms_10mb_one_line %.2f\n", msOneLine);
  std::printf("preview_flatness %.2f\n", std::max(ms100mb, msOneLine) / ms1k);
  std::fflush(stdout);
  GlobalFree(small);
  GlobalFree(large);
  GlobalFree(oneLine);
  DestroyWindow(hwnd);
  return 0;
}
