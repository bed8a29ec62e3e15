#include "platform/gdi/driver.h"
