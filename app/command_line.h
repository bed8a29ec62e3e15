// The command line: GNU options, parsed with getopt_long.
//
//   korvanel [FILE]                   the window, with FILE open
//   korvanel --print [--printer=NAME] [--copies=N] FILE...
//                                     prints each FILE ("-": standard
//                                     input) as one job, and exits
//   korvanel --help | --version
//   --verbose, anywhere: the layer's own diagnostic lines on stderr
#pragma once

#include <cstdio>

#include "app/appstate.h"

// Exit statuses of the command line.
enum : int {
  EXIT_PRINTED = 0,
  EXIT_NOT_PRINTED = 1, // a file could not be read or printed
  EXIT_USAGE = 2,
};

enum class ParseResult { Run, Help, Version, Usage };

struct COMMANDLINE {
  BOOL bPrint;
  BOOL bVerbose;    // --verbose: the layer's diagnostics on stderr
  LPCSTR lpPrinter; // --printer, or nullptr for the default printer
  int nCopies;      // --copies, or 0 for the profile's count
  int nFiles;
  LPSTR *lpFiles;    // points into the parsed argument vector
  char szError[256]; // what was wrong, for ParseResult::Usage
};

// Parses argv (which getopt_long may reorder). For a usage error, szError
// says what was wrong.
ParseResult ParseCommandLine(int argc, LPSTR *argv, COMMANDLINE *out);
void WriteUsage(std::FILE *to);
void WriteVersion(std::FILE *to);
