// Every change of X11's CLIPBOARD selection, with the owner and the time it
// took the selection, on an X connection of the watch's own.
#pragma once

#include <memory>

#include "platform/user/backend_clipboard.h"

namespace win::internal {

class X11CopyWatch {
public:
  virtual ~X11CopyWatch() = default;
  // True when no other copy has taken the selection from this one, as of
  // this moment in the X server's order of requests.
  virtual bool StillCurrent(ClipboardStamp copy) = 0;
};

// Reports each change through report, from the event loop. Null (recorded)
// when the display or its XFixes extension cannot be had.
std::unique_ptr<X11CopyWatch> WatchX11Copies(ClipboardChangeReport report);

} // namespace win::internal
