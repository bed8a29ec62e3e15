// Instances: every process is its own, made from the program's resources.
#include "platform/internal/instance.h"
#include "platform/internal/errors.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win {

HINSTANCE CreateInstance(const RESOURCESCRIPT *resources) {
  if (!internal::EnsureApplication())
    return 0;
  return internal::RegisterInstance(resources);
}

} // namespace win
