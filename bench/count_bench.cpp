// The page count that comes before each printed copy, against the whole
// Print job that includes it, for a 100,000-line text of prose-like lines
// (30 to 70 characters, about 5 MB) through the default printer.
// Usage: count_bench. Prints "count_s", "count_print_s" and "count_vs_print".
#include <chrono>
#include <cstdio>
#include <string>

#include "app/app.h"
#include "output/layout.h"
#include "output/print_job.h"
#include "output/printer.h"
#include "platform/entry/entry.h"

namespace {

constexpr int LINES = 100000;

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same text on every run: words drawn by a fixed linear congruential
// sequence, each line numbered.
HGLOBAL MakeProse() {
  static const char *const words[] = {"the",  "of", "and",  "to",   "in",   "is", "was",
                                      "for",  "on", "that", "with", "as",   "by", "at",
                                      "from", "it", "an",   "be",   "this", "are"};
  std::string text;
  unsigned seed = 7;
  auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  for (int i = 1; i <= LINES; ++i) {
    std::size_t length = 30 + next(41);
    std::size_t start = text.size();
    text += std::to_string(i) + " ";
    while (text.size() - start < length)
      text += std::string(words[next(20)]) + " ";
    text += '\0';
  }
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(text.size() + 1));
  char *p = block ? static_cast<char *>(GlobalLock(block)) : nullptr;
  if (p == nullptr)
    return 0;
  text.copy(p, text.size());
  GlobalUnlock(block);
  return block;
}

// One whole count on a printer context of its own; -1 when it cannot run.
double CountSeconds(int *pages) {
  HDC printer = OpenPrinterDC();
  if (printer == 0)
    return -1;
  PAGEMETRICS page;
  ReadPageMetrics(printer, &page);
  SCANPOS count = {};
  auto start = std::chrono::steady_clock::now();
  LAYOUTRESULT result = CountPages(printer, &page, appstate.hText, &count, 0, nullptr);
  double seconds = Since(start);
  DeleteDC(printer);
  *pages = count.nPage;
  return result == LAYOUT_DONE && count.bDone ? seconds : -1;
}

} // namespace

int main() {
  // The program's own class and window, so that its profile is read.
  HINSTANCE instance = CreateInstance(&ProgramResources);
  HWND hwnd = instance && InitApplication(instance) ? InitInstance(instance, SW_SHOWNORMAL) : 0;
  if (hwnd == 0) {
    std::fprintf(stderr, "count_bench: cannot create the program's window\n");
    return 1;
  }
  appstate.hText = MakeProse();
  lstrcpy(appstate.szFileName, "count_bench.txt");
  int pages = 0;
  double count = appstate.hText ? CountSeconds(&pages) : -1;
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
