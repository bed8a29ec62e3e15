// Instances and their resources, shared by the kernel (resource lookup) and
// the user module (CreateInstance, menus, accelerators, icons, dialogs).
#pragma once

#include "platform/resource_script.h"

namespace win::internal {

HINSTANCE RegisterInstance(const RESOURCESCRIPT *resources);
const RESOURCESCRIPT *InstanceResources(HINSTANCE inst); // nullptr for a bad handle

} // namespace win::internal
