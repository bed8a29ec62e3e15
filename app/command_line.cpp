// Parsing the command line. getopt_long reports nothing itself (opterr 0):
// the messages are ours, and the usage goes with them.
#include "app/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/app.h"

namespace {

enum : int {
  OPT_HELP = 'h',
  OPT_VERSION = 'V',
  OPT_PRINT = 256,
  OPT_PRINTER,
  OPT_COPIES,
  OPT_VERBOSE,
};

constexpr option OPTIONS[] = {
    {"help", no_argument, nullptr, OPT_HELP},
    {"version", no_argument, nullptr, OPT_VERSION},
    {"print", no_argument, nullptr, OPT_PRINT},
    {"printer", required_argument, nullptr, OPT_PRINTER},
    {"copies", required_argument, nullptr, OPT_COPIES},
    {"verbose", no_argument, nullptr, OPT_VERBOSE},
    {nullptr, 0, nullptr, 0},
};

// As many as a print server takes by default.
constexpr long MAX_COPIES = 9999;

ParseResult Refuse(COMMANDLINE *out, const char *format, const char *what) {
  std::snprintf(out->szError, sizeof out->szError, format, what);
  return ParseResult::Usage;
}

// A whole decimal number from 1 to MAX_COPIES, nothing before or after it.
BOOL ReadCopies(const char *text, int *copies) {
  if (text[0] < '0' || text[0] > '9')
    return FALSE;
  char *end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < 1 || value > MAX_COPIES)
    return FALSE;
  *copies = static_cast<int>(value);
  return TRUE;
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

} // namespace

ParseResult ParseCommandLine(int argc, LPSTR *argv, COMMANDLINE *out) {
  *out = COMMANDLINE{};
  BOOL bHelp = FALSE;
  BOOL bVersion = FALSE;
  optind = 0; // a fresh scan, also when called again
  opterr = 0;
  for (;;) {
    int choice = getopt_long(argc, argv, ":hV", OPTIONS, nullptr);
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
    case OPT_PRINTER:
      if (optarg[0] == '\0')
        return Refuse(out, "%s: no printer named", "--printer");
      out->lpPrinter = optarg;
      break;
    case OPT_COPIES:
      if (!ReadCopies(optarg, &out->nCopies))
        return Refuse(out, "--copies: '%s' is not a number of copies from 1 to 9999", optarg);
      break;
    case ':':
      return Refuse(out, "%s: needs a value", OffendingOption(argc, argv));
    default:
      return RefuseOption(out, OffendingOption(argc, argv));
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
  if (!out->bPrint && (out->lpPrinter != nullptr || out->nCopies != 0))
    return Refuse(out, "%s and --copies go with --print", "--printer");
  if (!out->bPrint && out->nFiles > 1)
    return Refuse(out, "%s: the window opens one file at a time", out->lpFiles[1]);
  return ParseResult::Run;
}

void WriteUsage(std::FILE *to) {
  std::fputs("Usage: korvanel [FILE]\n"
             "  or:  korvanel --print [--printer=NAME] [--copies=N] FILE...\n"
             "Print plain text, with a live preview of the first printed page.\n"
             "\n"
             "With FILE, the window opens with that file loaded.\n"
             "\n"
             "  --print          print each FILE as one job, with the saved layout and\n"
             "                   font, and exit; no window is shown and no display is\n"
             "                   needed. FILE '-' is standard input.\n"
             "  --printer=NAME   a CUPS queue, or PDF for the built-in PDF printer,\n"
             "                   instead of the default printer (this run only)\n"
             "  --copies=N       N copies (1 to 9999) instead of the saved count\n"
             "  --verbose        also write the diagnostic lines of each failure\n"
             "                   (as KORVANEL_DEBUG=1 does)\n"
             "  -h, --help       show this help and exit\n"
             "  -V, --version    show the version and exit\n"
             "  --               the end of the options: every word after it is a FILE,\n"
             "                   also one that begins with '-'\n"
             "\n"
             "Exit status: 0 when every file printed, 1 when any could not be read or\n"
             "printed, 2 for a usage error.\n",
             to);
}

void WriteVersion(std::FILE *to) {
  std::fprintf(to, "korvanel %s\n", KORVANEL_VERSION);
}
