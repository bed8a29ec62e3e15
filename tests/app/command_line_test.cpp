// The option parser: every option, the end of options, standard input,
// missing and wrong values, unknown options, and what may go together.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// What the parse gave, copied out of the argument vector, which dies with
// Parse.
struct Parsed {
  ParseResult result;
  COMMANDLINE command;
  std::vector<std::string> files;
  const char *printer; // nullptr, or printerName
  std::string printerName;
};

Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "korvanel");
  std::vector<char *> argv;
  for (std::string &arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  Parsed parsed;
  parsed.result = ParseCommandLine(static_cast<int>(args.size()), argv.data(), &parsed.command);
  for (int i = 0; i < parsed.command.nFiles; ++i)
    parsed.files.emplace_back(parsed.command.lpFiles[i]);
  parsed.printer = parsed.command.lpPrinter;
  if (parsed.printer != nullptr)
    parsed.printerName = parsed.printer;
  parsed.command.lpPrinter = nullptr;
  parsed.command.lpFiles = nullptr;
  return parsed;
}

struct RunCase {
  const char *name;
  std::vector<std::string> args;
  bool print;
  const char *printer; // nullptr: none given
  int copies;          // 0: none given
  std::vector<std::string> files;
};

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
    ASSERT_EQ(p.result, ParseResult::Run) << p.command.szError;
    EXPECT_EQ(p.command.bPrint, c.print ? TRUE : FALSE);
    if (c.printer == nullptr)
      EXPECT_EQ(p.printer, nullptr);
    else
      EXPECT_EQ(p.printerName, c.printer);
    EXPECT_EQ(p.command.nCopies, c.copies);
    EXPECT_EQ(p.files, c.files);
  }
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElseThatParses) {
  EXPECT_EQ(Parse({"--help"}).result, ParseResult::Help);
  EXPECT_EQ(Parse({"-h"}).result, ParseResult::Help);
  EXPECT_EQ(Parse({"--print", "--help"}).result, ParseResult::Help);
  EXPECT_EQ(Parse({"--version"}).result, ParseResult::Version);
  EXPECT_EQ(Parse({"-V", "a", "b"}).result, ParseResult::Version);
}

struct UsageCase {
  const char *name;
  std::vector<std::string> args;
  const char *error; // what the message says
};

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
      {"a value for a prefix of --help", {"--he=x"}, "--he=x: takes no value"},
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
      {"two files for the window", {"a", "b"}, "b: the window opens one file at a time"},
  };
  for (const UsageCase &c : cases) {
    SCOPED_TRACE(c.name);
    Parsed p = Parse(c.args);
    EXPECT_EQ(p.result, ParseResult::Usage);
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
  std::fclose(out);
  const std::string usage(text, size);
  std::free(text);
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
  Parsed p = Parse({"--verbose=yes"});
  EXPECT_EQ(p.result, ParseResult::Usage);
  EXPECT_STREQ(p.command.szError, "--verbose=yes: takes no value");
}

// getopt_long keeps state between scans: a second parse must not inherit it.
TEST(CommandLine, ASecondParseStartsAfresh) {
  EXPECT_EQ(Parse({"--print", "a", "--copies"}).result, ParseResult::Usage);
  Parsed p = Parse({"--print", "--copies=2", "b"});
  ASSERT_EQ(p.result, ParseResult::Run);
  EXPECT_EQ(p.files, std::vector<std::string>{"b"});
}

} // namespace
