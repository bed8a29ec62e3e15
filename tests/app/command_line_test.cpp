// The option parser: every option, the end of options, standard input,
// missing and wrong values, unknown options, and what may go together; the
// values of a print run's own options, read into its settings.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// What the parse gave, copied out of the argument vector, which dies with
// Parse; the pointers into it are cleared.
struct Parsed {
  ParseResult result;
  COMMANDLINE command;
  std::vector<std::string> files;
  const char *printer; // nullptr, or printerName
  std::string printerName;
  std::string face, pages, output; // the run's strings ("" for none)
};

// Takes args by value because the program name goes in front and the parser gets writable pointers
// into the strings. Nothing may be added to args once argv is filled, or those pointers could go
// stale.
Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "korvanel");
  std::vector<char *> argv;
  for (std::string &arg : args)
    argv.push_back(arg.data());
  // The vector ends in a null pointer, as the one given to main does. The count passed on is
  // args.size(), which leaves that null out.
  argv.push_back(nullptr);
  Parsed parsed;
  parsed.result = ParseCommandLine(static_cast<int>(args.size()), argv.data(), &parsed.command);
  // The names are copied while args still lives; the array pointer in the command is cleared
  // further down, so later checks must use files.
  for (int i = 0; i < parsed.command.nFiles; ++i)
    parsed.files.emplace_back(parsed.command.lpFiles[i]);
  parsed.printer = parsed.command.lpPrinter;
  if (parsed.printer != nullptr)
    parsed.printerName = parsed.printer;
  parsed.command.lpPrinter = nullptr;
  parsed.command.lpFiles = nullptr;
  RUNSETTINGS &run = parsed.command.Run;
  // The list holds pairs of pointers, so the loop changes the run's own fields and not copies of
  // them. All pairs must have the same type, or the braced list would not compile. A string that
  // was not given is null and leaves its copy empty.
  for (auto [text, copy] :
       {std::pair{&run.lpFace, &parsed.face}, std::pair{&run.lpPages, &parsed.pages},
        std::pair{&run.Mode.dmOutput, &parsed.output}}) {
    if (*text != nullptr)
      *copy = *text;
    *text = nullptr;
  }
  return parsed;
}

struct RunCase {
  const char *name;
  std::vector<std::string> args;
  bool print;
  const char *printer; // nullptr: none given
  // Zero can stand for "none" because the parser refuses --copies=0, as the usage errors below
  // check.
  int copies;          // 0: none given
  std::vector<std::string> files;
};

// Files come out in the order written, wherever the options stand: "a.txt --print --copies=3"
// gives the file a.txt and 3 copies. The prefix --cop is enough because it fits one option only.
// After a first --, words are taken as files even when they look like known options.
TEST(CommandLine, AcceptedCommandsRunWithTheirOptionsAndFiles) {
  const RunCase cases[] = {
      {"nothing: the window", {}, false, nullptr, 0, {}},
      {"one file for the window", {"notes.txt"}, false, nullptr, 0, {"notes.txt"}},
      {"print two files", {"--print", "a.txt", "b.txt"}, true, nullptr, 0, {"a.txt", "b.txt"}},
      {"standard input", {"--print", "-"}, true, nullptr, 0, {"-"}},
      {"options after the files", {"a.txt", "--print", "--copies=3"}, true, nullptr, 3, {"a.txt"}},
      {"printer and copies joined",
       {"--print", "--printer=PDF", "--copies=2", "x"},
       true,
       "PDF",
       2,
       {"x"}},
      {"printer and copies as separate words",
       {"--print", "--printer", "office", "--copies", "9999", "x"},
       true,
       "office",
       9999,
       {"x"}},
      {"the last printer wins",
       {"--print", "--printer=a", "--printer=b", "x"},
       true,
       "b",
       0,
       {"x"}},
      {"a unique prefix of a long option", {"--print", "--cop=4", "x"}, true, nullptr, 4, {"x"}},
      {"after -- a dash is a file",
       {"--print", "--", "--copies=2", "-"},
       true,
       nullptr,
       0,
       {"--copies=2", "-"}},
      {"after -- a name that looks like options is a file, and so is a second --",
       {"--print", "--", "-notes.txt", "--copies", "--"},
       true,
       nullptr,
       0,
       {"-notes.txt", "--copies", "--"}},
      {"a file name with spaces stays whole",
       {"my notes.txt"},
       false,
       nullptr,
       0,
       {"my notes.txt"}},
  };
  for (const RunCase &c : cases) {
    SCOPED_TRACE(c.name);
    Parsed p = Parse(c.args);
    // Stops the whole test at the first command that is refused, printing the parser's message,
    // since the other fields would mean little then.
    ASSERT_EQ(p.result, ParseResult::Run) << p.command.szError;
    EXPECT_EQ(p.command.bPrint, c.print ? TRUE : FALSE);
    // With no printer expected, the pointer itself must be null, so an empty name would not pass.
    // Otherwise the std::string copy is compared, which compares the text and not addresses.
    if (c.printer == nullptr)
      EXPECT_EQ(p.printer, nullptr);
    else
      EXPECT_EQ(p.printerName, c.printer);
    EXPECT_EQ(p.command.nCopies, c.copies);
    EXPECT_EQ(p.files, c.files);
  }
}

// Some of these lines would be errors without the winning option: --print alone has no file to
// print, and "a b" is two files for one window. So help and version must be settled before the
// check of what goes together.
TEST(CommandLine, HelpAndVersionWinOverEverythingElseThatParses) {
  EXPECT_EQ(Parse({"--help"}).result, ParseResult::Help);
  EXPECT_EQ(Parse({"-h"}).result, ParseResult::Help);
  EXPECT_EQ(Parse({"--print", "--help"}).result, ParseResult::Help);
  EXPECT_EQ(Parse({"--version"}).result, ParseResult::Version);
  EXPECT_EQ(Parse({"-V", "a", "b"}).result, ParseResult::Version);
}

// Shared by the tests for wrong commands and for wrong values of a run's options. The error is a
// piece of the message, not the whole of it.
struct UsageCase {
  const char *name;
  std::vector<std::string> args;
  const char *error; // what the message says
};

// The rows mark the edges of what is accepted: 0 and 10000 copies fail where 9999 passed above,
// and --pr fails because it fits both --print and --printer. An option that belongs to printing is
// named as the user wrote it, so -o is reported as -o; with several of them, the first is named.
TEST(CommandLine, UsageErrorsSayWhatWasWrong) {
  const UsageCase cases[] = {
      {"unknown long option", {"--bogus"}, "unknown option '--bogus'"},
      {"unknown short option", {"-x", "a"}, "unknown option '-x'"},
      {"ambiguous prefix", {"--pr", "a"}, "unknown option '--pr'"},
      {"a value for an option that takes none",
       {"--print=yes", "a"},
       "--print=yes: takes no value"},
      // Named as written, never as the short option they share a code with.
      {"a value for --help", {"--help=x"}, "--help=x: takes no value"},
      {"a value for --version", {"--version=2", "a"}, "--version=2: takes no value"},
      {"a value for a prefix of --help", {"--hel=x"}, "--hel=x: takes no value"},
      {"printer without its value", {"--print", "a", "--printer"}, "--printer: needs a value"},
      {"copies without its value", {"--print", "a", "--copies"}, "--copies: needs a value"},
      {"an empty printer name", {"--print", "--printer=", "a"}, "--printer: no printer named"},
      {"zero copies", {"--print", "--copies=0", "a"}, "'0' is not a number of copies"},
      {"negative copies", {"--print", "--copies=-1", "a"}, "'-1' is not a number of copies"},
      {"copies beyond the limit", {"--print", "--copies=10000", "a"}, "'10000' is not a number"},
      {"copies with junk after", {"--print", "--copies=2x", "a"}, "'2x' is not a number"},
      {"copies with a sign", {"--print", "--copies=+2", "a"}, "'+2' is not a number"},
      {"copies that overflow",
       {"--print", "--copies=99999999999999999999", "a"},
       "is not a number"},
      {"print without a file", {"--print"}, "--print: no file to print"},
      {"print with only options", {"--print", "--copies=2"}, "no file to print"},
      {"printer without --print", {"--printer=PDF", "a"}, "go with --print"},
      {"copies without --print", {"--copies=2", "a"}, "go with --print"},
      {"columns without --print", {"--columns=2", "a"}, "--columns: the options of a print run"},
      {"output without --print", {"-o", "x.pdf"}, "-o: the options of a print run go with"},
      {"the first such option is named",
       {"--landscape", "--pages=1", "a"},
       "--landscape: the options"},
      {"two files for the window", {"a", "b"}, "b: the window opens one file at a time"},
  };
  for (const UsageCase &c : cases) {
    SCOPED_TRACE(c.name);
    Parsed p = Parse(c.args);
    EXPECT_EQ(p.result, ParseResult::Usage);
    // find gives npos when the piece is nowhere in the message. These are EXPECT checks, so one
    // wrong row does not hide the rows after it.
    EXPECT_NE(std::string(p.command.szError).find(c.error), std::string::npos) << p.command.szError;
  }
}

// The usage names every option, -- among them: the way to a FILE that
// begins with '-'.
TEST(CommandLine, TheUsageTellsOfTheEndOfOptions) {
  char *text = nullptr;
  std::size_t size = 0;
  std::FILE *out = open_memstream(&text, &size);
  ASSERT_NE(out, nullptr);
  WriteUsage(out);
  // The stream sets text and size for good only when it is flushed or closed, so the close must
  // come before they are read. The buffer then belongs to the caller, who copies it and gives it
  // back with free.
  std::fclose(out);
  const std::string usage(text, size);
  std::free(text);
  // The newline and two spaces make the option start a line of the list, and the space after it
  // ends the name, so "--printer=NAME" cannot pass for "--print".
  for (const char *option : {"\n  --print ", "\n  --printer=NAME ", "\n  --copies=N ",
                             "\n  -h, --help ", "\n  -V, --version ", "\n  -- "})
    EXPECT_NE(usage.find(option), std::string::npos) << option << " in:\n" << usage;
}

// --verbose turns the layer's diagnostics on, in the window and with --print.
TEST(CommandLine, VerboseGoesWithEitherWayOfRunning) {
  const struct {
    std::vector<std::string> args;
    bool verbose;
    bool print;
  } cases[] = {
      {{"a.txt"}, false, false},
      {{"--verbose"}, true, false},
      {{"a.txt", "--verbose"}, true, false},
      {{"--print", "--verbose", "a.txt", "b.txt"}, true, true},
  };
  for (const auto &c : cases) {
    Parsed p = Parse(c.args);
    ASSERT_EQ(p.result, ParseResult::Run) << p.command.szError;
    EXPECT_EQ(p.command.bVerbose, c.verbose ? TRUE : FALSE);
    EXPECT_EQ(p.command.bPrint, c.print ? TRUE : FALSE);
  }
  // Here the whole message is compared, so text added before or after it would fail, unlike the
  // checks that look for a piece.
  Parsed p = Parse({"--verbose=yes"});
  EXPECT_EQ(p.result, ParseResult::Usage);
  EXPECT_STREQ(p.command.szError, "--verbose=yes: takes no value");
}

// getopt_long keeps state between scans: a second parse must not inherit it.
TEST(CommandLine, ASecondParseStartsAfresh) {
  // This parse fails on its very last word. A scan position carried over from it would put the
  // second parse past its own options.
  EXPECT_EQ(Parse({"--print", "a", "--copies"}).result, ParseResult::Usage);
  Parsed p = Parse({"--print", "--copies=2", "b"});
  ASSERT_EQ(p.result, ParseResult::Run);
  EXPECT_EQ(p.files, std::vector<std::string>{"b"});
}

// The run's settings as a parse left them, with copies of its strings.
struct ParsedRun {
  // Its string pointers are null by now, so the face, page list and output name must be read from
  // the copies beside it. Numbers such as the margins and page ranges are held in the struct
  // itself and stay good.
  RUNSETTINGS run;
  std::string face, pages, output;
};

// Puts --print in front, since a run's options are refused without it, and a file at the end,
// since a print needs one. Callers pass only the options they test.
ParsedRun RunOf(std::vector<std::string> args) {
  args.insert(args.begin(), "--print");
  args.push_back("file.txt");
  Parsed p = Parse(args);
  // An EXPECT and not an ASSERT, because an ASSERT returns without a value and cannot be used in a
  // function that returns one. After a failure the caller still goes on with what was parsed.
  EXPECT_EQ(p.result, ParseResult::Run) << p.command.szError;
  // Also shows that each option took its value: had "--columns 1" left its 1 behind, the files
  // would be "1" and "file.txt".
  EXPECT_EQ(p.files, std::vector<std::string>{"file.txt"});
  return {p.command.Run, p.face, p.pages, p.output};
}

struct LayoutCase {
  const char *name;
  std::vector<std::string> args;
  // The bits say which settings were given, which the values alone cannot: --no-header and no
  // option at all both leave the header 0, but only the first sets RUN_HEADER.
  DWORD fields;
  int columns, spacing, size, header, numbers;
};

// A later option overrides an earlier one of the same kind, and the "no" forms count as given,
// with the value 0. That is how --no-line-numbers can turn off numbers that were saved before. A
// bare --line-numbers gives 1, every line.
TEST(RunOptions, LayoutOptionsReadIntoTheRunsSettings) {
  const LayoutCase cases[] = {
      {"none: nothing changes", {}, 0, 0, 0, 0, 0, 0},
      {"columns, highest", {"--columns=9"}, RUN_COLUMNS, 9, 0, 0, 0, 0},
      {"columns as a separate word", {"--columns", "1"}, RUN_COLUMNS, 1, 0, 0, 0, 0},
      {"triple spacing", {"--spacing=3"}, RUN_SPACING, 0, 3, 0, 0, 0},
      {"the largest size", {"--size=500"}, RUN_SIZE, 0, 0, 500, 0, 0},
      {"the smallest size", {"--size=1"}, RUN_SIZE, 0, 0, 1, 0, 0},
      {"a header", {"--header"}, RUN_HEADER, 0, 0, 0, 1, 0},
      {"the last of header and no header wins",
       {"--header", "--no-header"},
       RUN_HEADER,
       0,
       0,
       0,
       0,
       0},
      {"every line numbered", {"--line-numbers"}, RUN_NUMBERS, 0, 0, 0, 0, 1},
      {"every fifth line", {"--line-numbers=5"}, RUN_NUMBERS, 0, 0, 0, 0, 5},
      {"no line numbers, over saved ones", {"--no-line-numbers"}, RUN_NUMBERS, 0, 0, 0, 0, 0},
      {"numbers, then none", {"--line-numbers=3", "--no-line-numbers"}, RUN_NUMBERS, 0, 0, 0, 0, 0},
      {"all together",
       {"--columns=2", "--spacing=2", "--size=8", "--header", "--line-numbers=10"},
       RUN_COLUMNS | RUN_SPACING | RUN_SIZE | RUN_HEADER | RUN_NUMBERS,
       2,
       2,
       8,
       1,
       10},
  };
  for (const LayoutCase &c : cases) {
    SCOPED_TRACE(c.name);
    RUNSETTINGS run = RunOf(c.args).run;
    // Compared for equality, so a bit set for an option that was not given fails as well as a
    // missing one.
    EXPECT_EQ(run.dwFields, c.fields);
    // Settings not given stay zero, whatever the parse did on the way.
    EXPECT_EQ(run.nColumns, c.columns);
    EXPECT_EQ(run.nSpacing, c.spacing);
    EXPECT_EQ(run.nSize, c.size);
    EXPECT_EQ(run.bHeader, c.header);
    EXPECT_EQ(run.nNumbers, c.numbers);
    // Layout options must not touch the printer mode, which has field bits of its own; the paper
    // and output test below checks the other direction.
    EXPECT_EQ(run.Mode.dmFields, 0u);
  }
}

// --line-numbers takes its value only joined: a separate word is a file.
TEST(RunOptions, LineNumbersTakeTheirValueOnlyJoined) {
  Parsed p = Parse({"--print", "--line-numbers", "5"});
  ASSERT_EQ(p.result, ParseResult::Run) << p.command.szError;
  // With no value joined to it, the option means every line, so the 1 comes from the default and
  // the 5 is left over as a file name.
  EXPECT_EQ(p.command.Run.nNumbers, 1);
  EXPECT_EQ(p.files, std::vector<std::string>{"5"});
}

TEST(RunOptions, AFaceIsTakenAsWritten) {
  ParsedRun parsed = RunOf({"--font=Courier New"});
  EXPECT_EQ(parsed.run.dwFields, static_cast<DWORD>(RUN_FACE));
  EXPECT_EQ(parsed.face, "Courier New");
  // The longest name that still leaves room for the terminating null in LF_FACESIZE bytes. One
  // byte more is refused in the test of wrong values.
  EXPECT_EQ(RunOf({"--font", std::string(LF_FACESIZE - 1, 'f')}).face,
            std::string(LF_FACESIZE - 1, 'f'));
}

struct MarginCase {
  const char *given;
  // In the order in which the option lists them.
  int left, right, top, bottom; // thousandths of an inch
};

// A bare number is in points, 72 to the inch, and 25.4 mm make an inch. Results are rounded to the
// nearest thousandth: 1pt is 13.9 and becomes 14, 10mm is 393.7 and becomes 394, 1mm is 39.4 and
// becomes 39. Units may be in either case. One value alone sets all four margins.
TEST(RunOptions, MarginsInPointsMillimetresAndInchesBecomeThousandthsOfAnInch) {
  // The mark for a place left empty between commas: ",,2in," sets only the top margin and keeps
  // the other three.
  constexpr int K = MARGIN_KEPT;
  const MarginCase cases[] = {
      {"72,36,18,0", 1000, 500, 250, 0},
      {"1in,0.5in,.25in,2.125in", 1000, 500, 250, 2125},
      {"25.4mm,10mm,0mm,12.7mm", 1000, 394, 0, 500},
      {"72pt,1pt,1.5PT,0.0001in", 1000, 14, 21, 0},
      {"1IN,1Mm,1,1.", 1000, 39, 14, 14},
      {"0.5in", 500, 500, 500, 500},
      {"10mm", 394, 394, 394, 394},
      {",,2in,", K, K, 2000, K},
      {"1in,,,", 1000, K, K, K},
      // Six decimals are kept; a long tail changes nothing, nor overflows.
      {"0.0005in,0.0004999999999999in,1.00000000000000000001in,999999in", 1, 0, 1000, 999999000},
  };
  // The last row shows the edge of rounding. 0.0005in is half a thousandth and goes up to 1;
  // 0.0004999999999999in is cut to 0.000499, which is 0.499 thousandths and goes down to 0.
  // 999999in gives 999999000, which still fits an int.
  for (const MarginCase &c : cases) {
    SCOPED_TRACE(c.given);
    RUNSETTINGS run = RunOf({std::string("--margins=") + c.given}).run;
    EXPECT_EQ(run.dwFields, static_cast<DWORD>(RUN_MARGINS));
    // Made into vectors so that the four margins are compared and, on failure, printed together.
    EXPECT_EQ(std::vector<int>(run.nMargins, run.nMargins + MARGIN_COUNT),
              (std::vector<int>{c.left, c.right, c.top, c.bottom}));
  }
}

struct PagesCase {
  const char *given;
  // Both ends belong to the range.
  std::vector<std::pair<int, int>> ranges;
};

// A single page becomes a range from itself to itself, a missing start becomes 1 and a missing end
// INT_MAX. "1-3,7,10-" gives 1 to 3, 7 to 7 and 10 to INT_MAX. Ranges stay in the order written:
// "9,1-2" is not sorted.
TEST(RunOptions, PageListsBecomeRangesOfRealPageNumbers) {
  const PagesCase cases[] = {
      {"1-3,7,10-", {{1, 3}, {7, 7}, {10, INT_MAX}}},
      {"5", {{5, 5}}},
      {"-4", {{1, 4}}},
      {"2-", {{2, INT_MAX}}},
      {"3-3", {{3, 3}}},
      {"9,1-2", {{9, 9}, {1, 2}}},
      {"2147483647", {{INT_MAX, INT_MAX}}},
  };
  for (const PagesCase &c : cases) {
    SCOPED_TRACE(c.given);
    ParsedRun parsed = RunOf({std::string("--pages=") + c.given});
    const RUNSETTINGS &run = parsed.run;
    EXPECT_EQ(run.dwFields, static_cast<DWORD>(RUN_PAGES));
    // The list is kept as typed besides being turned into ranges.
    EXPECT_EQ(parsed.pages, c.given);
    std::vector<std::pair<int, int>> ranges;
    for (int i = 0; i < run.Pages.nRanges; ++i)
      ranges.emplace_back(run.Pages.Range[i].nFrom, run.Pages.Range[i].nTo);
    EXPECT_EQ(ranges, c.ranges);
  }
  // Builds "1,2,3" and so on up to PAGESELECTION_MAX entries, which must just fit; the test of
  // malformed lists adds one more and expects a refusal.
  std::string most = "1";
  for (int i = 2; i <= PAGESELECTION_MAX; ++i)
    most += "," + std::to_string(i);
  EXPECT_EQ(RunOf({"--pages=" + most}).run.Pages.nRanges, PAGESELECTION_MAX);
}

struct ModeCase {
  const char *name;
  std::vector<std::string> args;
  DWORD fields;
  short orientation;
  short paper;
  // Empty when no output was given, since the copy of a null string stays empty.
  const char *output;
};

// These options are marked in the mode's own dmFields and leave dwFields at 0. Paper names are
// matched in any case. A dash as the output name is kept as written, whether joined as in "-o-" or
// given as a separate word.
TEST(RunOptions, PaperOrientationAndOutputGoIntoTheDevmode) {
  const ModeCase cases[] = {
      {"landscape", {"--landscape"}, DM_ORIENTATION, DMORIENT_LANDSCAPE, 0, ""},
      {"the last orientation wins",
       {"--landscape", "--portrait"},
       DM_ORIENTATION,
       DMORIENT_PORTRAIT,
       0,
       ""},
      {"A3", {"--paper=A3"}, DM_PAPERSIZE, 0, DMPAPER_A3, ""},
      {"a4 in any case", {"--paper=a4"}, DM_PAPERSIZE, 0, DMPAPER_A4, ""},
      {"A5", {"--paper", "A5"}, DM_PAPERSIZE, 0, DMPAPER_A5, ""},
      {"Letter", {"--paper=LETTER"}, DM_PAPERSIZE, 0, DMPAPER_LETTER, ""},
      {"Legal", {"--paper=legal"}, DM_PAPERSIZE, 0, DMPAPER_LEGAL, ""},
      {"-o FILE", {"-o", "out.pdf"}, DM_OUTPUT, 0, 0, "out.pdf"},
      {"-oFILE", {"-oout.pdf"}, DM_OUTPUT, 0, 0, "out.pdf"},
      {"--output=FILE", {"--output=dir/out.pdf"}, DM_OUTPUT, 0, 0, "dir/out.pdf"},
      {"standard output", {"-o", "-"}, DM_OUTPUT, 0, 0, "-"},
      {"all three",
       {"--paper=A5", "--landscape", "-o-"},
       DM_ORIENTATION | DM_PAPERSIZE | DM_OUTPUT,
       DMORIENT_LANDSCAPE,
       DMPAPER_A5,
       "-"},
  };
  for (const ModeCase &c : cases) {
    SCOPED_TRACE(c.name);
    ParsedRun parsed = RunOf(c.args);
    const RUNSETTINGS &run = parsed.run;
    EXPECT_EQ(run.dwFields, 0u);
    EXPECT_EQ(run.Mode.dmFields, c.fields);
    EXPECT_EQ(run.Mode.dmOrientation, c.orientation);
    EXPECT_EQ(run.Mode.dmPaperSize, c.paper);
    EXPECT_EQ(parsed.output, c.output);
  }
}

TEST(RunOptions, WrongValuesNameTheOptionAndSayWhatItAllows) {
  const UsageCase cases[] = {
      {"no columns", {"--columns=0"}, "--columns: '0' is not a number of columns from 1 to 9"},
      {"ten columns", {"--columns=10"}, "--columns: '10' is not"},
      {"columns in words", {"--columns=two"}, "--columns: 'two' is not"},
      {"no spacing", {"--spacing=0"}, "--spacing: '0' is not a spacing: 1 (single), 2 (double)"},
      {"quadruple spacing", {"--spacing=4"}, "--spacing: '4' is not a spacing"},
      {"size 0", {"--size=0"}, "--size: '0' is not a size from 1 to 500 points"},
      {"size 501", {"--size=501"}, "--size: '501' is not a size"},
      {"a fractional size", {"--size=10.5"}, "--size: '10.5' is not a size"},
      {"an empty face", {"--font="}, "--font: no face named"},
      {"a face too long",
       {"--font=" + std::string(LF_FACESIZE, 'f')},
       "is longer than a face name may be (31 bytes)"},
      {"line numbers 0", {"--line-numbers=0"}, "--line-numbers: '0' is not a number of lines"},
      {"line numbers 1000", {"--line-numbers=1000"}, "from 1 to 999"},
      {"a value for --header", {"--header=1"}, "--header=1: takes no value"},
      {"a value for --landscape", {"--landscape=yes"}, "--landscape=yes: takes no value"},
      {"an unknown paper", {"--paper=B5"}, "--paper: 'B5' is not a paper: A3, A4, A5, Letter or "},
      {"a paper's prefix", {"--paper=A"}, "--paper: 'A' is not a paper"},
      {"no file for -o", {"-o", ""}, "-o: no file named"},
      {"-o at the end", {"a", "-o"}, "-o: needs a value"},
      {"--output without its value", {"a", "--output"}, "--output: needs a value"},
  };
  for (const UsageCase &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    // Without --print the parser would complain about that instead of the wrong value.
    args.insert(args.begin(), "--print");
    // A file added after a closing -o or --output would be taken as its value and the error would
    // vanish, so those rows carry their own file in front. The row with an empty name for -o ends
    // in "", so it does get the file.
    if (args.back() != "-o" && args.back() != "--output")
      args.push_back("a");
    Parsed p = Parse(args);
    EXPECT_EQ(p.result, ParseResult::Usage);
    EXPECT_NE(std::string(p.command.szError).find(c.error), std::string::npos) << p.command.szError;
  }
}

TEST(RunOptions, MalformedMarginsAndPageListsAreUsageErrors) {
  // Only one value or four are allowed, so two, three and five fail, and so does a comma after the
  // fourth. Numbers are plain ASCII digits with at most one point: no sign, exponent, hex or space
  // before the unit. The last entry is a digit outside ASCII.
  const char *margins[] = {"",          "1,2",      "1,2,3",    "1,2,3,4,5", "-1",    "1cm", "1 in",
                           "in",        ".in",      "1..2",     "1.2.3mm",   "1e3",   "+1",  "0x10",
                           "1000000in", "1,2,3,4,", ",1,2,3,4", "1in;2in",   "1inch", "１"};
  for (const char *given : margins) {
    SCOPED_TRACE(given);
    Parsed p = Parse({"--print", std::string("--margins=") + given, "a"});
    EXPECT_EQ(p.result, ParseResult::Usage);
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the option and the whole value in quotes.
    EXPECT_EQ(std::string(p.command.szError).rfind("--margins: '" + std::string(given) + "': ", 0),
              0u)
        << p.command.szError;
  }
  std::string tooMany = "1";
  for (int i = 2; i <= PAGESELECTION_MAX + 1; ++i)
    tooMany += "," + std::to_string(i);
  // Pages count from 1, so 0 is refused on its own and as a start. Empty places are errors here,
  // unlike in margins. 2147483648 is one more than INT_MAX, the highest page accepted.
  const std::string pages[] = {"",   "0",          "0-3", "3-1", "1,,2",        ",1",
                               "1,", "-",          "a",   "1-a", "1-2-3",       "1 - 3",
                               "+2", "2147483648", "1.5", "1;2", "99999999999", tooMany};
  for (const std::string &given : pages) {
    SCOPED_TRACE(given);
    Parsed p = Parse({"--print", "--pages=" + given, "a"});
    EXPECT_EQ(p.result, ParseResult::Usage);
    // The value is quoted in full even for the longest list: the numbers 1 to 65 with their commas
    // take 185 characters, and the message buffer must hold them and the reason after them.
    EXPECT_EQ(std::string(p.command.szError).rfind("--pages: '" + given + "': ", 0), 0u)
        << p.command.szError;
  }
  // The loop above checks only how messages begin; these two checks look at the reasons, for a
  // range that runs backwards and for one entry too many.
  EXPECT_NE(std::string(Parse({"--print", "--pages=3-1", "a"}).command.szError)
                .find("runs from its first page to its last"),
            std::string::npos);
  EXPECT_NE(
      std::string(Parse({"--print", "--pages=" + tooMany, "a"}).command.szError).find("at most 64"),
      std::string::npos);
}

} // namespace
