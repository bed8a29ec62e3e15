// The default printer when system.ini names none: the CUPS default destination
// as "QUEUE,CUPS,CUPS:", else the built-in PDF printer "PDF Printer,PDF,PDF:".
// Cached; never blocks for more than about a second.
#pragma once

#include <string>

namespace win::internal {

std::string DefaultDeviceString();
// Watches system.ini and the CUPS default; a change of the resulting
// [windows] device= value calls BroadcastWinIniChange("windows").
void StartDefaultDeviceWatch();

} // namespace win::internal
