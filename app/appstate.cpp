#include "app/appstate.h"

APPSTATE appstate;
