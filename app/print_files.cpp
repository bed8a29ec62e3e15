// korvanel --print: each file one job on the printer, with the saved layout
// and font, and no window. Every job is reported on stderr once it has ended;
// a file that fails does not keep the others from printing.
#include <cstdio>
#include <cstring>

#include "app/print_files.h"

#include "app/app.h"
#include "output/print_job.h"
#include "output/printer.h"
#include "text/binary_file.h"
#include "text/file_name.h"
#include "text/replace_text.h"

namespace {

constexpr char STDIN_NAME[] = "-";
constexpr char STDIN_DOCUMENT[] = "stdin";

// Why a job failed, from the escape result that ended it.
const char *JobFailure(int result) {
  switch (result) {
  case SP_OUTOFDISK:
    return "the disk is full";
  case SP_APPABORT:
  case SP_USERABORT:
    return "the job was cancelled";
  default:
    return "the printer failed (see the message above)";
  }
}

// Makes the file's text the current one, named as Open would name it; FALSE
// after saying why it cannot.
BOOL LoadFileToPrint(LPCSTR path) {
  BOOL bStdin = std::strcmp(path, STDIN_NAME) == 0;
  BOOL bLoaded = bStdin ? ReplaceTextFromStandardInput(0) : ReplaceTextFromFile(0, path);
  if (!bLoaded) {
    DWORD error = GetLastError();
    std::fprintf(stderr, "korvanel: %s: cannot read: %s\n", bStdin ? STDIN_DOCUMENT : path,
                 error != 0 ? std::strerror(static_cast<int>(error)) : "unknown error");
    return FALSE;
  }
  lstrcpy(appstate.szFileName, bStdin ? STDIN_DOCUMENT : FileBaseName(path));
  return TRUE;
}

void ReportPrinted(LPCSTR name, const PRINTRESULT &result) {
  if (result.szWhere[0] == '\0') {
    std::fprintf(stderr, "korvanel: %s: no pages, nothing printed\n", name);
    return;
  }
  std::fprintf(stderr, "korvanel: %s: %d page%s to %s\n", name, result.nPages,
               result.nPages == 1 ? "" : "s", result.szWhere);
}

// A termination signal reaches the queue as a quit. The job it came in
// cancelled itself (and took its spool with it); a quit that came between
// jobs is still waiting.
BOOL Interrupted() {
  MSG msg;
  return JobStopReason() == STOP_USER || PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE);
}

// A binary file would print as pages of junk: it is not printed, and said so.
BOOL RefuseBinaryFile(LPCSTR path) {
  if (std::strcmp(path, STDIN_NAME) == 0 || !IsBinaryFile(path))
    return FALSE;
  std::fprintf(stderr, "korvanel: %s: binary file, not printed\n", path);
  return TRUE;
}

// One file, one job; TRUE when it printed.
BOOL PrintOneFile(LPCSTR path) {
  if (RefuseBinaryFile(path) || !LoadFileToPrint(path))
    return FALSE;
  LPCSTR name = std::strcmp(path, STDIN_NAME) == 0 ? STDIN_DOCUMENT : path;
  // A signal ends a read of a terminal or a pipe early: what came is not the file.
  if (Interrupted()) {
    std::fprintf(stderr, "korvanel: %s: not printed: interrupted\n", name);
    return FALSE;
  }
  HDC printer = OpenPrinterDC();
  if (printer == 0) {
    std::fprintf(stderr, "korvanel: %s: not printed: cannot open the printer \"%s\"\n", name,
                 PrinterDeviceName());
    return FALSE;
  }
  PRINTRESULT result;
  RunPrintJob(printer, &result);
  if (result.bUserStop) {
    std::fprintf(stderr, "korvanel: %s: not printed: interrupted\n", name);
    return FALSE;
  }
  if (result.nResult <= 0) {
    std::fprintf(stderr, "korvanel: %s: not printed: %s\n", name, JobFailure(result.nResult));
    return FALSE;
  }
  ReportPrinted(name, result);
  return TRUE;
}

// The profile's settings and font, as the window would have them; no status
// box, since there is no window for it.
BOOL InitAppStateWithoutWindow(HINSTANCE hInstance) {
  if (!InitAppState(hInstance)) {
    std::fputs("korvanel: out of memory\n", stderr);
    return FALSE;
  }
  appstate.bNoStatus = TRUE;
  return TRUE;
}

// Nobody is there to feed sheets one by one or to answer the prompt for the
// next one: the sheets feed as the printer feeds them.
void FeedWithoutPrompts() {
  if (appstate.bFanfold)
    return;
  std::fputs("korvanel: printing without the prompt for each sheet\n", stderr);
  appstate.bFanfold = TRUE;
}

} // namespace

BOOL UsePrinterNamed(LPCSTR name) {
  char value[DEVICE_BYTES + 16];
  if (std::strchr(name, ',') != nullptr)
    std::snprintf(value, sizeof value, "%s", name);
  else if (lstrcmpi(name, "PDF") == 0)
    std::snprintf(value, sizeof value, "PDF Printer,PDF,PDF:");
  else
    std::snprintf(value, sizeof value, "%s,CUPS,CUPS:", name);
  return SetPrinterName(value);
}

int PrintFiles(HINSTANCE hInstance, const COMMANDLINE *command) {
  if (!InitAppStateWithoutWindow(hInstance))
    return EXIT_NOT_PRINTED;
  if (command->lpPrinter != nullptr && !UsePrinterNamed(command->lpPrinter)) {
    std::fprintf(stderr, "korvanel: --printer: the name is too long: %s\n", command->lpPrinter);
    FreeFontTable();
    return EXIT_USAGE;
  }
  if (command->nCopies > 0)
    appstate.nCopies = command->nCopies;
  FeedWithoutPrompts();

  int status = EXIT_PRINTED;
  for (int i = 0; i < command->nFiles; ++i) {
    if (!PrintOneFile(command->lpFiles[i]))
      status = EXIT_NOT_PRINTED;
    if (Interrupted()) {
      std::fputs("korvanel: interrupted: no further file is printed\n", stderr);
      status = EXIT_NOT_PRINTED;
      break;
    }
  }
  if (appstate.hText != 0)
    GlobalFree(appstate.hText);
  appstate.hText = 0;
  FreeFontTable();
  return status;
}
