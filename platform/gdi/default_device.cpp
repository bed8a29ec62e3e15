// The default printer when system.ini names none.
#include "platform/internal/default_device.h"

namespace win::internal {

std::string DefaultDeviceString() {
  return "PDF Printer,PDF,PDF:";
}
void StartDefaultDeviceWatch() {}

} // namespace win::internal
