// Destinations as CUPS last described them, kept per queue so that opening a
// printer context never waits on the server. A worker thread of the driver
// asks the server; callers only read what it found.
#pragma once

#include <optional>
#include <string>

#include "drivers/cups/destination.h"

namespace win::drv::cups {

// A queue seen for the first time is waited for, at most about a second.
// After that the cached answer comes at once, and one older than a few
// seconds is asked for again in the background. nullopt: the server did not
// answer or has no such queue.
std::optional<Destination> CachedDestination(const std::string &queue);
// Asks again now (after the setup dialog), waiting at most about a second.
std::optional<Destination> RefreshDestination(const std::string &queue);

} // namespace win::drv::cups
