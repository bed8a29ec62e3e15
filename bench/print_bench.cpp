// The whole Print job for one text file through the default printer, in
// process: the program's own window, text store and Print command.
// Usage: print_bench TEXTFILE. Prints "print_s" and "print_peak_rss_mb".
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "app/app.h"
#include "output/print_job.h"
#include "output/printer.h"
#include "platform/entry/entry.h"
#include "text/textstore.h"

static HWND CreateProgramWindow() {
  WNDCLASS cls = {};
  cls.lpfnWndProc = WNDPROC;
  cls.hInstance = CreateInstance(&ProgramResources);
  cls.lpszClassName = "KorvanelPrintBench";
  if (cls.hInstance == 0 || RegisterClass(&cls) == 0)
    return 0;
  return CreateWindow(cls.lpszClassName, "Korvanel", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, 0, 0,
                      cls.hInstance, nullptr);
}

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TEXTFILE\n", argv[0]);
    return 2;
  }
  HWND hwnd = CreateProgramWindow();
  if (hwnd == 0) {
    std::fprintf(stderr, "print_bench: cannot create the program's window\n");
    return 1;
  }
  // A printer that cannot be opened would stop the run at the failure box.
  HDC probe = OpenPrinterDC();
  if (probe == 0) {
    std::fprintf(stderr, "print_bench: the default printer cannot be opened\n");
    return 1;
  }
  DeleteDC(probe);

  auto start = std::chrono::steady_clock::now();
  appstate.hText = LoadTextFile(argv[1]);
  if (appstate.hText == 0) {
    std::fprintf(stderr, "print_bench: cannot load %s\n", argv[1]);
    return 1;
  }
  lstrcpy(appstate.szFileName, "print_bench.txt");
  CmdPrint(hwnd);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("print_s %.3f\n", seconds);
  std::printf("print_peak_rss_mb %.1f\n", usage.ru_maxrss / 1024.0);
  std::fflush(stdout);
  DestroyWindow(hwnd);
  return 0;
}
