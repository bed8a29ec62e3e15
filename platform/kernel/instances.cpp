// The instance table: each instance names the resource script it was made
// from.
#include <cerrno>

#include "platform/internal/errors.h"
#include "platform/internal/instance.h"
#include "platform/kernel/handle_table.h"

namespace win::internal {
namespace {

// An instance made without resources finds none.
constexpr RESOURCESCRIPT kNoResources{nullptr, 0};

kernel::HandleTable<const RESOURCESCRIPT *> &Instances() {
  static kernel::HandleTable<const RESOURCESCRIPT *> table;
  return table;
}

} // namespace

HINSTANCE RegisterInstance(const RESOURCESCRIPT *resources) {
  HINSTANCE inst = Instances().Add(resources != nullptr ? resources : &kNoResources);
  if (inst == 0)
    Fail("RegisterInstance", "no free handle", EMFILE);
  return inst;
}

const RESOURCESCRIPT *InstanceResources(HINSTANCE inst) {
  const RESOURCESCRIPT *const *resources = Instances().Find(inst);
  return resources != nullptr ? *resources : nullptr;
}

} // namespace win::internal
