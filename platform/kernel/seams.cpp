// The kernel's test seams: the failing file device, the allocation faults
// and the profile folder.
#include "platform/testing/seams.h"
#include "platform/kernel/file_table.h"
#include "platform/kernel/memory_table.h"
#include "platform/kernel/profile_folder.h"

namespace win::test {

void SetFileFaults(const FileFaults &faults) {
  kernel::SetFaultsForNewFiles(faults);
}
void ClearFileFaults() {
  kernel::SetFaultsForNewFiles(FileFaults{});
}
std::vector<UINT> TakeReadLog() {
  return kernel::TakeReadCounts();
}

void FailAllocations(int n) {
  kernel::InjectAllocationFailures(n);
}

void SetConfigFolder(const std::string &folder) {
  kernel::OverrideConfigFolder(folder);
}

} // namespace win::test
