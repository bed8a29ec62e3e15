// Parsing the command line. getopt_long reports nothing itself (opterr 0):
// the messages are ours, and the usage goes with them.
#include "app/command_line.h"

#include <getopt.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/app.h"

namespace {

enum : int {
  OPT_HELP = 'h',
  OPT_VERSION = 'V',
  OPT_OUTPUT = 'o',
  OPT_VERBOSE = 255,
  OPT_PRINT = 256,
  // Options that only a print run takes, from here on.
  OPT_PRINTER,
  OPT_COPIES,
  OPT_COLUMNS,
  OPT_SPACING,
  OPT_FONT,
  OPT_SIZE,
  OPT_HEADER,
  OPT_NO_HEADER,
  OPT_LINE_NUMBERS,
  OPT_NO_LINE_NUMBERS,
  OPT_MARGINS,
  OPT_PAGES,
  OPT_LANDSCAPE,
  OPT_PORTRAIT,
  OPT_PAPER,
};

constexpr option OPTIONS[] = {
    {"help", no_argument, nullptr, OPT_HELP},
    {"version", no_argument, nullptr, OPT_VERSION},
    {"print", no_argument, nullptr, OPT_PRINT},
    {"verbose", no_argument, nullptr, OPT_VERBOSE},
    {"printer", required_argument, nullptr, OPT_PRINTER},
    {"copies", required_argument, nullptr, OPT_COPIES},
    {"columns", required_argument, nullptr, OPT_COLUMNS},
    {"spacing", required_argument, nullptr, OPT_SPACING},
    {"font", required_argument, nullptr, OPT_FONT},
    {"size", required_argument, nullptr, OPT_SIZE},
    {"header", no_argument, nullptr, OPT_HEADER},
    {"no-header", no_argument, nullptr, OPT_NO_HEADER},
    {"line-numbers", optional_argument, nullptr, OPT_LINE_NUMBERS},
    {"no-line-numbers", no_argument, nullptr, OPT_NO_LINE_NUMBERS},
    {"margins", required_argument, nullptr, OPT_MARGINS},
    {"pages", required_argument, nullptr, OPT_PAGES},
    {"landscape", no_argument, nullptr, OPT_LANDSCAPE},
    {"portrait", no_argument, nullptr, OPT_PORTRAIT},
    {"paper", required_argument, nullptr, OPT_PAPER},
    {"output", required_argument, nullptr, OPT_OUTPUT},
    {nullptr, 0, nullptr, 0},
};

// As many as a print server takes by default.
constexpr int MAX_COPIES = 9999;
constexpr int MAX_COLUMNS = 9;
constexpr int MAX_SPACING = 3;
constexpr int MAX_SIZE = 500;
constexpr int MAX_NUMBERS = 999;

__attribute__((format(printf, 2, 3))) ParseResult Refuse(COMMANDLINE *out, const char *format,
                                                         ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(out->szError, sizeof out->szError, format, args);
  va_end(args);
  return ParseResult::Usage;
}

// The option the parser stopped at, as the user wrote it.
const char *OffendingOption(int argc, LPSTR *argv) {
  return optind - 1 < argc ? argv[optind - 1] : "";
}

// What getopt_long refused: a long option it does not know, a value given to
// a long option that takes none (optopt holds its code, which --help and
// --version share with -h and -V), or a short option it does not know.
ParseResult RefuseOption(COMMANDLINE *out, const char *written) {
  if (std::strncmp(written, "--", 2) == 0)
    return optopt != 0 ? Refuse(out, "%s: takes no value", written)
                       : Refuse(out, "unknown option '%s'", written);
  const char option[] = {'-', static_cast<char>(optopt), '\0'};
  return Refuse(out, "unknown option '%s'", option);
}

BOOL RunOnly(int choice) {
  return choice > OPT_PRINT || choice == OPT_OUTPUT;
}

// The first option of a print run, by its name: the window refuses it.
void NoteRunOption(COMMANDLINE *out, int choice, int index) {
  if (out->szRunOption[0] != '\0' || !RunOnly(choice))
    return;
  if (index >= 0)
    std::snprintf(out->szRunOption, sizeof out->szRunOption, "--%s", OPTIONS[index].name);
  else
    std::snprintf(out->szRunOption, sizeof out->szRunOption, "-%c", choice);
}

// The value of an option of a print run, into the run's settings.
ParseResult ReadRunOption(int choice, COMMANDLINE *out) {
  RUNSETTINGS &run = out->Run;
  LPCSTR problem = nullptr;
  switch (choice) {
  case OPT_PRINTER:
    if (optarg[0] == '\0')
      return Refuse(out, "%s: no printer named", "--printer");
    out->lpPrinter = optarg;
    break;
  case OPT_COPIES:
    if (!ReadWholeNumber(optarg, 1, MAX_COPIES, &out->nCopies))
      return Refuse(out, "--copies: '%s' is not a number of copies from 1 to %d", optarg,
                    MAX_COPIES);
    break;
  case OPT_COLUMNS:
    if (!ReadWholeNumber(optarg, 1, MAX_COLUMNS, &run.nColumns))
      return Refuse(out, "--columns: '%s' is not a number of columns from 1 to %d", optarg,
                    MAX_COLUMNS);
    run.dwFields |= RUN_COLUMNS;
    break;
  case OPT_SPACING:
    if (!ReadWholeNumber(optarg, 1, MAX_SPACING, &run.nSpacing))
      return Refuse(out, "--spacing: '%s' is not a spacing: 1 (single), 2 (double) or 3 (triple)",
                    optarg);
    run.dwFields |= RUN_SPACING;
    break;
  case OPT_FONT:
    if (optarg[0] == '\0')
      return Refuse(out, "%s: no face named", "--font");
    if (lstrlen(optarg) >= LF_FACESIZE)
      return Refuse(out, "--font: '%s' is longer than a face name may be (%d bytes)", optarg,
                    LF_FACESIZE - 1);
    run.lpFace = optarg;
    run.dwFields |= RUN_FACE;
    break;
  case OPT_SIZE:
    if (!ReadWholeNumber(optarg, 1, MAX_SIZE, &run.nSize))
      return Refuse(out, "--size: '%s' is not a size from 1 to %d points", optarg, MAX_SIZE);
    run.dwFields |= RUN_SIZE;
    break;
  case OPT_HEADER:
  case OPT_NO_HEADER:
    run.bHeader = choice == OPT_HEADER;
    run.dwFields |= RUN_HEADER;
    break;
  case OPT_LINE_NUMBERS:
    run.nNumbers = 1;
    if (optarg != nullptr && !ReadWholeNumber(optarg, 1, MAX_NUMBERS, &run.nNumbers))
      return Refuse(out, "--line-numbers: '%s' is not a number of lines from 1 to %d", optarg,
                    MAX_NUMBERS);
    run.dwFields |= RUN_NUMBERS;
    break;
  case OPT_NO_LINE_NUMBERS:
    run.nNumbers = 0;
    run.dwFields |= RUN_NUMBERS;
    break;
  case OPT_MARGINS:
    problem = ReadMargins(optarg, run.nMargins);
    if (problem != nullptr)
      return Refuse(out, "--margins: '%s': %s", optarg, problem);
    run.dwFields |= RUN_MARGINS;
    break;
  case OPT_PAGES:
    problem = ReadPageList(optarg, &run.Pages);
    if (problem != nullptr)
      return Refuse(out, "--pages: '%s': %s", optarg, problem);
    run.lpPages = optarg;
    run.dwFields |= RUN_PAGES;
    break;
  case OPT_LANDSCAPE:
  case OPT_PORTRAIT:
    run.Mode.dmOrientation = choice == OPT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    run.Mode.dmFields |= DM_ORIENTATION;
    break;
  case OPT_PAPER:
    run.Mode.dmPaperSize = PaperCodeNamed(optarg);
    if (run.Mode.dmPaperSize == 0)
      return Refuse(out, "--paper: '%s' is not a paper: %s", optarg, PAPER_NAMES);
    run.Mode.dmFields |= DM_PAPERSIZE;
    break;
  case OPT_OUTPUT:
    if (optarg[0] == '\0')
      return Refuse(out, "%s: no file named", "-o");
    run.Mode.dmOutput = optarg;
    run.Mode.dmFields |= DM_OUTPUT;
    break;
  }
  return ParseResult::Run;
}

} // namespace

ParseResult ParseCommandLine(int argc, LPSTR *argv, COMMANDLINE *out) {
  *out = COMMANDLINE{};
  BOOL bHelp = FALSE;
  BOOL bVersion = FALSE;
  optind = 0; // a fresh scan, also when called again
  opterr = 0;
  for (;;) {
    int index = -1;
    int choice = getopt_long(argc, argv, ":hVo:", OPTIONS, &index);
    if (choice == -1)
      break;
    switch (choice) {
    case OPT_HELP:
      bHelp = TRUE;
      break;
    case OPT_VERSION:
      bVersion = TRUE;
      break;
    case OPT_PRINT:
      out->bPrint = TRUE;
      break;
    case OPT_VERBOSE:
      out->bVerbose = TRUE;
      break;
    case ':':
      return Refuse(out, "%s: needs a value", OffendingOption(argc, argv));
    case '?':
      return RefuseOption(out, OffendingOption(argc, argv));
    default:
      NoteRunOption(out, choice, index);
      if (ReadRunOption(choice, out) != ParseResult::Run)
        return ParseResult::Usage;
      break;
    }
  }
  out->nFiles = argc - optind;
  out->lpFiles = argv + optind;
  if (bHelp)
    return ParseResult::Help;
  if (bVersion)
    return ParseResult::Version;
  if (out->bPrint && out->nFiles == 0)
    return Refuse(out, "%s: no file to print", "--print");
  if (!out->bPrint && out->szRunOption[0] != '\0')
    return Refuse(out, "%s: the options of a print run go with --print", out->szRunOption);
  if (!out->bPrint && out->nFiles > 1)
    return Refuse(out, "%s: the window opens one file at a time", out->lpFiles[1]);
  return ParseResult::Run;
}

void WriteUsage(std::FILE *to) {
  std::fputs("Usage: korvanel [FILE]\n"
             "  or:  korvanel --print [OPTION]... FILE...\n"
             "Print plain text, with a live preview of the printed pages.\n"
             "\n"
             "With FILE, the window opens with that file loaded.\n"
             "\n"
             "  --print            print each FILE as one job, with the saved layout and\n"
             "                     font, and exit; no window is shown and no display is\n"
             "                     needed. FILE '-' is standard input.\n"
             "  --verbose          also write the diagnostic lines of each failure\n"
             "                     (as KORVANEL_DEBUG=1 does)\n"
             "\n"
             "These go with --print and hold for this run only; nothing is saved:\n"
             "  --printer=NAME     a CUPS queue, or PDF for the built-in PDF printer,\n"
             "                     instead of the default printer\n"
             "  --copies=N         N copies (1 to 9999)\n"
             "  --columns=N        N columns on a page (1 to 9)\n"
             "  --spacing=N        1 single, 2 double or 3 triple spacing\n"
             "  --font=FACE        a face of the printer's, or a name that fontconfig\n"
             "                     resolves to one (Arial, Courier New)\n"
             "  --size=POINTS      the font's size (1 to 500 points)\n"
             "  --header           a header line on every page: the name and its page\n"
             "  --no-header        no header line\n"
             "  --line-numbers[=N] number every Nth line (1 to 999; every line without N)\n"
             "  --no-line-numbers  no line numbers\n"
             "  --margins=L,R,T,B  the margins, in points, or with mm or in after each\n"
             "                     number (10mm, 0.5in); one value sets all four; each\n"
             "                     is at most half the paper\n"
             "  --pages=LIST       only the pages of LIST, such as 1-3,7,10-\n"
             "  --landscape        pages on their side\n"
             "  --portrait         pages upright\n"
             "  --paper=NAME       A3, A4, A5, Letter or Legal\n"
             "  -o, --output=FILE  with the PDF printer: the PDF goes to FILE, replacing\n"
             "                     it ('-': standard output); several FILEs print as one\n"
             "                     job into it\n"
             "\n"
             "  -h, --help         show this help and exit\n"
             "  -V, --version      show the version and exit\n"
             "  --                 the end of the options: every word after it is a FILE,\n"
             "                     also one that begins with '-'\n"
             "\n"
             "Exit status: 0 when every file printed, 1 when any could not be read or\n"
             "printed, 2 for a usage error.\n",
             to);
}

void WriteVersion(std::FILE *to) {
  std::fprintf(to, "korvanel %s\n", KORVANEL_VERSION);
}
