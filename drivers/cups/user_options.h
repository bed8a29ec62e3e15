// The user's saved options for a destination (lpoptions).
#pragma once

#include <string>

namespace win::drv::cups {

struct Choice {
  std::string media; // PWG media name
  bool landscape = false;
  int dpi = 0;
};

// Saves the choice for queue; false with the reason in why. CUPS writes
// nothing when its server cannot be asked.
bool SaveUserOptions(const std::string &queue, const Choice &choice, std::string &why);

} // namespace win::drv::cups
