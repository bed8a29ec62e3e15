// Beeps: sounded where the desktop can, and always recorded for tests.
#include <vector>

#include "platform/testing/seams.h"
#include "platform/user/backend_window.h"
#include "platform/user/trace.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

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
  // With no display there is nothing to sound: Qt need not start for it.
  if (!internal::RunsWithoutDisplay() && internal::EnsureApplication())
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
