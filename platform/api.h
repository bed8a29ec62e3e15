// The platform layer's API, as the program sees it.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/resource_script.h"
#include "platform/shell/shell.h"
#include "platform/types.h"
#include "platform/user/user.h"

using namespace win;
