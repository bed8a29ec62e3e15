// The page count that comes before each printed copy, against the whole
// Print job that includes it, for one text file through the default printer.
// Usage: count_bench TEXTFILE. Prints "count_s", "count_print_s" and
// "count_vs_print".
#include <chrono>
#include <cstdio>

#include "app/app.h"
#include "output/layout.h"
#include "output/print_job.h"
#include "output/printer.h"
#include "platform/entry/entry.h"
#include "text/textstore.h"

namespace {

HWND CreateProgramWindow() {
  WNDCLASS cls = {};
  cls.lpfnWndProc = WNDPROC;
  cls.hInstance = CreateInstance(&ProgramResources);
  cls.lpszClassName = "KorvanelCountBench";
  if (cls.hInstance == 0 || RegisterClass(&cls) == 0)
    return 0;
  return CreateWindow(cls.lpszClassName, "Korvanel", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, 0, 0,
                      cls.hInstance, nullptr);
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One whole count on a printer context of its own; -1 when it cannot run.
double CountSeconds(int *pages) {
  HDC printer = OpenPrinterDC();
  if (printer == 0)
    return -1;
  PAGEMETRICS page;
  ReadPageMetrics(printer, &page);
  PAGECOUNT count = {};
  auto start = std::chrono::steady_clock::now();
  LAYOUTRESULT result = CountPages(printer, &page, appstate.hText, &count, 0);
  double seconds = Since(start);
  DeleteDC(printer);
  *pages = count.nPage;
  return result == LAYOUT_DONE && count.bDone ? seconds : -1;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TEXTFILE\n", argv[0]);
    return 2;
  }
  HWND hwnd = CreateProgramWindow();
  if (hwnd == 0) {
    std::fprintf(stderr, "count_bench: cannot create the program's window\n");
    return 1;
  }
  appstate.hText = LoadTextFile(argv[1]);
  if (appstate.hText == 0) {
    std::fprintf(stderr, "count_bench: cannot load %s\n", argv[1]);
    return 1;
  }
  lstrcpy(appstate.szFileName, "count_bench.txt");
  int pages = 0;
  double count = CountSeconds(&pages);
  if (count < 0) {
    std::fprintf(stderr, "count_bench: the default printer cannot count the text\n");
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  CmdPrint(hwnd);
  double print = Since(start);
  std::fprintf(stderr, "count_bench: %d pages\n", pages);
  std::printf("count_s %.3f\n", count);
  std::printf("count_print_s %.3f\n", print);
  std::printf("count_vs_print %.3f\n", print > 0 ? count / print : 0.0);
  std::fflush(stdout);
  DestroyWindow(hwnd);
  return 0;
}
