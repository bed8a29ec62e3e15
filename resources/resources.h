// The pieces of the program's resource script.
#pragma once

#include "platform/resource_script.h"

extern const win::MENUTEMPLATE MainMenu;
extern const win::ACCELTABLE MainAccelerators;
extern const win::ICONTEMPLATE MainIcon;
