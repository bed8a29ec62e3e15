// Instances: every process is its own, made from the program's resources.
#include <csignal>

#include "platform/internal/errors.h"
#include "platform/internal/instance.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win {

// The back end starts on first use, so that a process that shows nothing
// can ask for no display first.
HINSTANCE CreateInstance(const RESOURCESCRIPT *resources) {
  // A write past the file-size limit must fail as a full disk does (the
  // spool then cancels its job), not kill the program.
  std::signal(SIGXFSZ, SIG_IGN);
  return internal::RegisterInstance(resources);
}

BOOL RunWithoutDisplay() {
  return internal::RunWithoutDisplay() ? TRUE : FALSE;
}

} // namespace win
