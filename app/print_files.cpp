// korvanel --print: each file one job on the printer, with the saved layout
// and font under the run's own settings, and no window; with -o, all the
// files one job. Every job is reported on stderr once it has ended; a file
// that fails does not keep the others from printing.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/print_files.h"

#include "app/app.h"
#include "app/run_settings.h"
#include "output/print_job.h"
#include "output/printer.h"
#include "text/binary_file.h"
#include "text/file_name.h"
#include "text/replace_text.h"

namespace {

constexpr char STDIN_NAME[] = "-";
constexpr char STDIN_DOCUMENT[] = "stdin";
constexpr char STDOUT_NAME[] = "-"; // -o -
// Names and reasons are written escaped: a name on stderr is never raw.
constexpr int SHOWN_BYTES = ESCAPED_BYTES_PER_BYTE * FILENAME_BYTES;
constexpr int REASON_BYTES = 2 * FILENAME_BYTES;

// What the escape result that ended a job says of it, if anything: the
// layer's record of the failure says the rest.
const char *JobFailure(int result) {
  switch (result) {
  case SP_OUTOFDISK:
    return "the disk is full";
  case SP_APPABORT:
  case SP_USERABORT:
    return "the job was cancelled";
  default:
    return "";
  }
}

// "NAME: not printed: WHAT: WHY", WHY being what the layer recorded since
// the job began; one line per file, so that a failure is said once.
void ReportNotPrinted(LPCSTR name, LPCSTR what) {
  char reason[REASON_BYTES];
  char shown[ESCAPED_BYTES_PER_BYTE * REASON_BYTES];
  char shownWhat[SHOWN_BYTES];
  GetFailureText(reason, sizeof reason);
  EscapeControlChars(shown, reason, sizeof shown);
  EscapeControlChars(shownWhat, what[0] != '\0' || shown[0] != '\0' ? what : "the printer failed",
                     sizeof shownWhat);
  std::fprintf(stderr, "korvanel: %s: not printed: %s%s%s\n", name, shownWhat,
               shownWhat[0] != '\0' && shown[0] != '\0' ? ": " : "", shown);
}

// The name a file goes by in messages: its path as given, or "stdin".
LPCSTR MessageName(LPCSTR path) {
  return std::strcmp(path, STDIN_NAME) == 0 ? STDIN_DOCUMENT : path;
}

// That name as stderr shows it, into out of SHOWN_BYTES.
LPCSTR ShownName(LPSTR out, LPCSTR path) {
  EscapeControlChars(out, MessageName(path), SHOWN_BYTES);
  return out;
}

// Makes the file's text the current one, named as Open would name it; FALSE
// after saying why it cannot.
BOOL LoadFileToPrint(LPCSTR path) {
  BOOL bStdin = std::strcmp(path, STDIN_NAME) == 0;
  BOOL bLoaded = bStdin ? ReplaceTextFromStandardInput(0) : ReplaceTextFromFile(0, path);
  if (!bLoaded) {
    DWORD error = GetLastError();
    char shown[SHOWN_BYTES];
    ShownName(shown, path);
    // Ctrl-C while the text still comes in: what came is not the text.
    if (error == EINTR) {
      std::fprintf(stderr, "korvanel: %s: not printed: interrupted\n", shown);
      return FALSE;
    }
    std::fprintf(stderr, "korvanel: %s: cannot read: %s\n", shown,
                 error != 0 ? std::strerror(static_cast<int>(error)) : "unknown error");
    return FALSE;
  }
  lstrcpyn(appstate.szFileName, bStdin ? STDIN_DOCUMENT : FileBaseName(path),
           sizeof appstate.szFileName);
  return TRUE;
}

// One line on stderr for a job that has ended; TRUE when it printed, or
// had nothing to print.
BOOL ReportJob(LPCSTR name, const PRINTRESULT &result) {
  if (result.bUserStop) {
    std::fprintf(stderr, "korvanel: %s: not printed: interrupted\n", name);
    return FALSE;
  }
  if (result.nResult <= 0) {
    ReportNotPrinted(name, JobFailure(result.nResult));
    return FALSE;
  }
  if (result.szWhere[0] != '\0') {
    char where[SHOWN_BYTES];
    EscapeControlChars(where, result.szWhere, sizeof where);
    std::fprintf(stderr, "korvanel: %s: %d page%s to %s\n", name, result.nPages,
                 result.nPages == 1 ? "" : "s", where);
    return TRUE;
  }
  // Asked for pages, the user gets none: that is no success.
  if (appstate.PrintPages.nRanges > 0) {
    std::fprintf(stderr, "korvanel: %s: no page of it is among those of --pages; nothing printed\n",
                 name);
    return FALSE;
  }
  std::fprintf(stderr, "korvanel: %s: no pages, nothing printed\n", name);
  return TRUE;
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
  char shown[SHOWN_BYTES];
  std::fprintf(stderr, "korvanel: %s: binary file, not printed\n", ShownName(shown, path));
  return TRUE;
}

// The job on the printer, reported under name (escaped); TRUE when it
// printed.
BOOL RunReportedJob(LPCSTR name, COPYFUNC printCopy, LPVOID data) {
  // A signal while a file was read: the text came whole, but the user asked
  // to stop.
  if (Interrupted()) {
    std::fprintf(stderr, "korvanel: %s: not printed: interrupted\n", name);
    return FALSE;
  }
  SetLastError(0);
  HDC printer = OpenPrinterDC();
  if (printer == 0) {
    char what[DEVICE_BYTES + 32];
    wnsprintf(what, sizeof what, "cannot open the printer \"%s\"", PrinterDeviceName());
    ReportNotPrinted(name, what);
    return FALSE;
  }
  PRINTRESULT result;
  if (printCopy != nullptr)
    RunPrintJobOf(printer, printCopy, data, &result);
  else
    RunPrintJob(printer, &result);
  return ReportJob(name, result);
}

// One file, one job; TRUE when it printed.
BOOL PrintOneFile(LPCSTR path) {
  if (RefuseBinaryFile(path) || !LoadFileToPrint(path))
    return FALSE;
  char name[SHOWN_BYTES];
  return RunReportedJob(ShownName(name, path), nullptr, nullptr);
}

// The texts of a job of several files, each with its header's name.
struct JOBTEXT {
  HGLOBAL hText;
  char szName[FILENAME_BYTES];
};
struct JOBTEXTS {
  std::vector<JOBTEXT> Texts;
  ~JOBTEXTS() {
    for (const JOBTEXT &text : Texts)
      GlobalFree(text.hText);
  }
};

// One copy of a job of several files: each starts a page of its own, with
// its own name and page numbers in the header, as it would alone.
void PRINTTEXTSFUNC(HDC printer, LPVOID data) {
  for (const JOBTEXT &text : static_cast<const JOBTEXTS *>(data)->Texts) {
    if (JobStopReason() != STOP_NONE)
      break;
    lstrcpyn(appstate.szFileName, text.szName, sizeof appstate.szFileName);
    PrintText(printer, text.hText);
  }
}

// Names joined with ", " into out (at least 6 bytes), as many whole ones as
// fit with room left for ", ..." after them.
void JoinNames(LPSTR out, int size, int count, const LPCSTR *names) {
  constexpr int MORE_BYTES = 6; // ", ..." and its NUL
  int used = 0;
  out[0] = '\0';
  for (int i = 0; i < count; ++i) {
    int length = lstrlen(names[i]);
    int needed = (i > 0 ? 2 : 0) + length;
    if (used + needed + MORE_BYTES > size) {
      lstrcpyn(out + used, i > 0 ? ", ..." : "...", size - used);
      return;
    }
    if (i > 0) {
      lstrcpyn(out + used, ", ", size - used);
      used += 2;
    }
    lstrcpyn(out + used, names[i], size - used);
    used += length;
  }
}

// -o: every file in one job, one document, in the order given. A file that
// cannot be read, or is binary, prints none, since the one file they make
// would lack it.
BOOL PrintAsOneJob(int nFiles, LPSTR *files) {
  JOBTEXTS job;
  for (int i = 0; i < nFiles; ++i) {
    if (RefuseBinaryFile(files[i]) || !LoadFileToPrint(files[i])) {
      LPCSTR output = appstate.PrinterMode.dmOutput;
      char shown[SHOWN_BYTES];
      EscapeControlChars(shown, std::strcmp(output, STDOUT_NAME) == 0 ? "standard output" : output,
                         sizeof shown);
      std::fprintf(stderr, "korvanel: nothing printed to %s\n", shown);
      return FALSE;
    }
    JOBTEXT &text = job.Texts.emplace_back();
    text.hText = appstate.hText;
    appstate.hText = 0;
    lstrcpyn(text.szName, appstate.szFileName, sizeof text.szName);
  }
  std::vector<LPCSTR> names;
  std::vector<LPCSTR> messageNames;
  for (int i = 0; i < nFiles; ++i) {
    names.push_back(job.Texts[i].szName);
    messageNames.push_back(MessageName(files[i]));
  }
  char joined[FILENAME_BYTES];
  char name[SHOWN_BYTES];
  JoinNames(joined, sizeof joined, nFiles, messageNames.data());
  EscapeControlChars(name, joined, sizeof name);
  JoinNames(appstate.szFileName, sizeof appstate.szFileName, nFiles, names.data());
  return RunReportedJob(name, PRINTTEXTSFUNC, &job);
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
    char shown[ESCAPED_BYTES_PER_BYTE * DEVICE_BYTES];
    EscapeControlChars(shown, command->lpPrinter, sizeof shown);
    std::fprintf(stderr, "korvanel: --printer: the name is too long: %s\n", shown);
    FreeFontTable();
    return EXIT_USAGE;
  }
  if (command->nCopies > 0)
    appstate.nCopies = command->nCopies;
  ApplyRunSettings(&command->Run);

  int status = EXIT_PRINTED;
  if (!CheckRunSettings(&command->Run)) {
    status = EXIT_USAGE;
  } else if (appstate.PrinterMode.dmFields & DM_OUTPUT) {
    FeedWithoutPrompts();
    if (!PrintAsOneJob(command->nFiles, command->lpFiles))
      status = EXIT_NOT_PRINTED;
  } else {
    FeedWithoutPrompts();
    for (int i = 0; i < command->nFiles; ++i) {
      if (!PrintOneFile(command->lpFiles[i]))
        status = EXIT_NOT_PRINTED;
      if (Interrupted()) {
        std::fputs("korvanel: interrupted: no further file is printed\n", stderr);
        status = EXIT_NOT_PRINTED;
        break;
      }
    }
  }
  if (appstate.hText != 0)
    GlobalFree(appstate.hText);
  appstate.hText = 0;
  FreeFontTable();
  return status;
}
