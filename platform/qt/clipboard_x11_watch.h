// Every new copy on X11's CLIPBOARD selection, with the owner and the time it
// took the selection, on an X connection of the watch's own; while asked to,
// each copy is read as it is made.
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
  // While on, each new copy is read as it is made (one at a time: a copy
  // replaced before its read has ended is skipped), and reported once the
  // read has ended. A read ends without the text when its owner sends
  // nothing for X11_IDLE_MS, or when the text passes CLIPBOARD_TEXT_LIMIT.
  virtual void ReadEachCopy(bool on) = 0;
};

constexpr int X11_IDLE_MS = 1000;

// Reports each change through report, from the event loop. Null (recorded)
// when the display or its XFixes extension cannot be had.
std::unique_ptr<X11CopyWatch> WatchX11Copies(ClipboardChangeReport report);

} // namespace win::internal
