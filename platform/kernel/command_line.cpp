// The process's arguments, kept as the entry point received them. getopt_long
// reorders the vector it parses, so callers get a copy of the layer's own.
#include <string>
#include <vector>

#include "platform/internal/command_line.h"
#include "platform/kernel/kernel.h"

namespace win {
namespace {

struct Arguments {
  std::vector<std::string> kept;
  std::vector<std::string> handedOut; // the strings the last vector points to
  std::vector<char *> vector;
};

Arguments &Kept() {
  static Arguments arguments;
  return arguments;
}

} // namespace

namespace internal {

void KeepCommandLine(int argc, const char *const *argv) {
  Arguments &arguments = Kept();
  arguments.kept.clear();
  for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i)
    arguments.kept.emplace_back(argv[i]);
}

} // namespace internal

LPSTR *GetCommandArgs(int *count) {
  Arguments &arguments = Kept();
  arguments.handedOut = arguments.kept;
  if (arguments.handedOut.empty())
    arguments.handedOut.emplace_back("korvanel");
  arguments.vector.clear();
  for (std::string &argument : arguments.handedOut)
    arguments.vector.push_back(argument.data());
  arguments.vector.push_back(nullptr);
  if (count != nullptr)
    *count = static_cast<int>(arguments.handedOut.size());
  return arguments.vector.data();
}

} // namespace win
