// Which clipboard back end is in use: the desktop's, or a test's substitute.
#include "platform/user/clipboard_internal.h"

namespace win::internal {
namespace {

std::unique_ptr<ClipboardBackend> current;

} // namespace

ClipboardBackend &CurrentClipboard() {
  if (!current)
    current = MakeDesktopClipboard(ReportClipboardChange);
  // Watching can only start once Qt is up, which may be after the first call.
  current->StartWatching();
  return *current;
}

void ReplaceClipboardBackend(std::unique_ptr<ClipboardBackend> backend) {
  if (current)
    current->Closed();
  current = std::move(backend);
}

} // namespace win::internal
