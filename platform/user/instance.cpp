// Instances: every process is its own, made from the program's resources.
#include <csignal>

#include "platform/internal/default_device.h"
#include "platform/internal/errors.h"
#include "platform/internal/instance.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win {

HINSTANCE CreateInstance(const RESOURCESCRIPT *resources) {
  if (!internal::EnsureApplication())
    return 0;
  // A write past the file-size limit must fail as a full disk does (the
  // spool then cancels its job), not kill the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // Edits of system.ini and a new CUPS default reach the windows as
  // WM_WININICHANGE.
  internal::StartDefaultDeviceWatch();
  return internal::RegisterInstance(resources);
}

} // namespace win
