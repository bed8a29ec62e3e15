// How long one paint of the main window's preview takes, for a 1 KB text, a
// 16 KB text that fills the first page, a 100 MB text and a 10 MB line
// without a break: the preview stops at the end of the first page, so the
// last three should cost about the same (their ratio is the flatness).
// Once the 100 MB text is counted, its last page should cost what its first
// does: preview_last_page_vs_first is the one against the other.
// Usage: preview_bench NAME=CONFIG_FOLDER...; the window is made afresh for
// each folder's profile. Prints one "name value" line per figure: the times
// and the last page's for the first folder, a flatness for each, and
// preview_flatness, the worst of them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "output/preview.h"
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

double MedianOfPaints(HWND hwnd) {
  for (int i = 0; i < WARM_PAINTS; ++i)
    PaintMilliseconds(hwnd);
  std::vector<double> times;
  for (int i = 0; i < TIMED_PAINTS; ++i)
    times.push_back(PaintMilliseconds(hwnd));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

double MedianPaint(HWND hwnd, HGLOBAL text) {
  appstate.hText = text;
  double median = MedianOfPaints(hwnd);
  appstate.hText = 0;
  return median;
}

// The text counted to its end, as the idle loop counts it, then its last
// page's paint against its first's.
double LastPageAgainstFirst(HWND hwnd, HGLOBAL text) {
  appstate.hText = text;
  PaintMilliseconds(hwnd);
  while (PreviewCountPending())
    CountPreviewPages(hwnd);
  CmdFirstPage(hwnd);
  double first = MedianOfPaints(hwnd);
  CmdLastPage(hwnd);
  double last = appstate.Preview.nPage > 1 ? MedianOfPaints(hwnd) : -1;
  if (appstate.Preview.nPage <= 1)
    std::fprintf(stderr, "preview_bench: the count found no last page\n");
  CmdFirstPage(hwnd);
  appstate.hText = 0;
  return last / first;
}

BOOL RegisterMainClass(HINSTANCE inst) {
  WNDCLASS wc = {};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = WNDPROC;
  wc.hInstance = inst;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszMenuName = "Korvanel";
  wc.lpszClassName = "Korvanel";
  return RegisterClass(&wc) != 0;
}

HWND CreateMainWindow(HINSTANCE inst) {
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

struct TIMES {
  double ms1k;
  double ms100mb;
  double msOneLine;
  double msPage;
  double lastVsFirst; // the first folder's only
  // Against a text that fills the first page, as the long ones do.
  double Flatness() const { return std::max(ms100mb, msOneLine) / msPage; }
};

// The three paints in a main window made under the profile of folder.
struct TEXTS {
  HGLOBAL small;
  HGLOBAL page;
  HGLOBAL large;
  HGLOBAL oneLine;
};

bool MeasureProfile(HINSTANCE inst, const std::string &folder, const TEXTS &texts, bool lastPage,
                    TIMES *times) {
  test::SetConfigFolder(folder);
  HWND hwnd = CreateMainWindow(inst);
  if (!hwnd)
    return false;
  RECT client;
  GetClientRect(hwnd, &client);
  if (client.right != CLIENT_WIDTH || client.bottom != CLIENT_HEIGHT)
    std::fprintf(stderr, "preview_bench: client area is %dx%d\n", client.right, client.bottom);
  times->ms1k = MedianPaint(hwnd, texts.small);
  times->msPage = MedianPaint(hwnd, texts.page);
  times->ms100mb = MedianPaint(hwnd, texts.large);
  times->msOneLine = MedianPaint(hwnd, texts.oneLine);
  times->lastVsFirst = lastPage ? LastPageAgainstFirst(hwnd, texts.large) : 0;
  DestroyWindow(hwnd);
  return true;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: preview_bench NAME=CONFIG_FOLDER...\n");
    return 2;
  }
  HINSTANCE inst = CreateInstance(&ProgramResources);
  if (!inst || !RegisterMainClass(inst)) {
    std::fprintf(stderr, "preview_bench: cannot register the main window\n");
    return 1;
  }
  const std::string prose = "The quick brown fox jumps over the lazy dog; "
                            "pack my box with five dozen liquor jugs.\n";
  // 16 KB fill the first page at 10 points, as the long texts do; 1 KB does
  // not.
  const TEXTS texts = {MakeText(prose, 1000), MakeText(prose, 16000),
                       MakeText(prose, 100u * 1000 * 1000),
                       MakeText("lorem ipsum dolor sit amet ", 10u * 1000 * 1000)};
  if (!texts.small || !texts.page || !texts.large || !texts.oneLine) {
    std::fprintf(stderr, "preview_bench: out of memory\n");
    return 1;
  }
  double worst = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::size_t equals = arg.find('=');
    if (equals == std::string::npos) {
      std::fprintf(stderr, "preview_bench: %s is not NAME=CONFIG_FOLDER\n", argv[i]);
      return 2;
    }
    std::string name = arg.substr(0, equals);
    TIMES times;
    if (!MeasureProfile(inst, arg.substr(equals + 1), texts, i == 1, &times)) {
      std::fprintf(stderr, "preview_bench: cannot create the main window\n");
      return 1;
    }
    if (i == 1) {
      std::printf("preview_ms_1k %.2f\n", times.ms1k);
      std::printf("preview_ms_16k %.2f\n", times.msPage);
      std::printf("preview_ms_100mb %.2f\n", times.ms100mb);
      std::printf("preview_ms_10mb_one_line %.2f\n", times.msOneLine);
      std::printf("preview_last_page_vs_first %.2f\n", times.lastVsFirst);
    }
    if (i > 1)
      std::printf("preview_flatness_%s %.2f\n", name.c_str(), times.Flatness());
    worst = std::max(worst, times.Flatness());
  }
  std::printf("preview_flatness %.2f\n", worst);
  std::fflush(stdout);
  for (HGLOBAL text : {texts.small, texts.page, texts.large, texts.oneLine})
    GlobalFree(text);
  return 0;
}
