// The command line: GNU options, parsed with getopt_long.
//
//   korvanel [FILE]                   the window, with FILE open
//   korvanel --print [OPTION]... FILE...
//                                     prints each FILE ("-": standard
//                                     input) as one job, and exits; the
//                                     options hold for this run only
//   korvanel --help | --version
//   --verbose, anywhere: the layer's own diagnostic lines on stderr
#pragma once

#include <cstdio>

#include "app/appstate.h"
#include "app/command_line_values.h"

// Exit statuses of the command line.
enum : int {
  EXIT_PRINTED = 0,
  EXIT_NOT_PRINTED = 1, // a file could not be read or printed
  EXIT_USAGE = 2,
};

enum class ParseResult { Run, Help, Version, Usage };

// What a print run takes over the saved settings, for this run only. A
// value counts when its RUN_ bit is in dwFields (the DEVMODE has its own).
enum : DWORD {
  RUN_COLUMNS = 0x0001,
  RUN_SPACING = 0x0002,
  RUN_FACE = 0x0004,
  RUN_SIZE = 0x0008,
  RUN_HEADER = 0x0010,
  RUN_NUMBERS = 0x0020,
  RUN_MARGINS = 0x0040,
  RUN_PAGES = 0x0080,
};

struct RUNSETTINGS {
  DWORD dwFields;
  int nColumns;
  int nSpacing;
  LPCSTR lpFace;
  int nSize; // points
  BOOL bHeader;
  int nNumbers;               // every nth line; 0 for none
  int nMargins[MARGIN_COUNT]; // thousandths of an inch, or MARGIN_KEPT
  PAGESELECTION Pages;        // as the list named them
  LPCSTR lpPages;             // the list as written
  DEVMODE Mode;               // orientation, paper and output file
};

struct COMMANDLINE {
  BOOL bPrint;
  BOOL bVerbose;    // --verbose: the layer's diagnostics on stderr
  LPCSTR lpPrinter; // --printer, or nullptr for the default printer
  int nCopies;      // --copies, or 0 for the profile's count
  RUNSETTINGS Run;
  char szRunOption[32]; // the first option that only a print run takes ("" for none)
  int nFiles;
  LPSTR *lpFiles;    // points into the parsed argument vector
  char szError[256]; // what was wrong, for ParseResult::Usage
};

// Parses argv (which getopt_long may reorder). For a usage error, szError
// says what was wrong.
ParseResult ParseCommandLine(int argc, LPSTR *argv, COMMANDLINE *out);
void WriteUsage(std::FILE *to);
void WriteVersion(std::FILE *to);
