// Beeps: sounded where the desktop can, and always recorded for tests.
#include <vector>

#include "platform/qt/backend.h"
#include "platform/testing/seams.h"
#include "platform/user/trace.h"
#include "platform/user/user.h"

namespace win {
namespace {

std::vector<UINT> &Beeps() {
  static std::vector<UINT> beeps;
  return beeps;
}

} // namespace

void MessageBeep(UINT type) {
  Beeps().push_back(type);
  internal::TraceBeep(type);
  if (internal::EnsureApplication())
    qt::NativeBeep();
}

namespace test {
std::vector<UINT> TakeBeeps() {
  std::vector<UINT> taken;
  taken.swap(Beeps());
  return taken;
}
} // namespace test

} // namespace win
