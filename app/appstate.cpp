// The one program-wide record, zeroed at start.
#include "app/appstate.h"

APPSTATE appstate;
