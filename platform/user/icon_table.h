// Icons loaded from an instance's resources. Private to the USER module.
#pragma once

#include "platform/resource_script.h"

namespace win::internal {

// The icon behind a handle from LoadIcon, or nullptr.
const ICONTEMPLATE *IconTemplate(HICON icon);

} // namespace win::internal
