#include "platform/api.h"
#include "platform/entry/entry.h"

const RESOURCESCRIPT ProgramResources = {nullptr, 0};
