// The clipboard's back ends: the desktop's CLIPBOARD selection (through Qt)
// and the substitute that tests drive. The clipboard module of USER sees a
// clipboard only through this interface.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/types.h"

namespace win::internal {

class ClipboardBackend {
public:
  virtual ~ClipboardBackend() = default;

  // True when the clipboard offers text.
  virtual bool HasText() = 0;
  // The clipboard's CF_TEXT block in global memory (the text, its NUL and any
  // slack its owner allocated), or 0 when there is no text to have. The back
  // end owns it; it stays valid at least until Closed.
  virtual HGLOBAL TextBlock() = 0;
  // The clipboard was closed: blocks made for that opening may go.
  virtual void Closed() {}
  // True while another program holds the clipboard open.
  virtual bool HeldElsewhere() { return false; }
  // From now on, report every change of the content (see the factory).
  virtual void StartWatching() {}
};

// A moveable global block holding exactly these bytes, or 0 (recorded).
HGLOBAL MakeClipboardBlock(std::string_view bytes);

// Called once for every change of the clipboard's content, from the event
// loop (never from inside a read).
using ClipboardChangeReport = std::function<void()>;

std::unique_ptr<ClipboardBackend> MakeDesktopClipboard(ClipboardChangeReport changed);

// The back end in use: the desktop's, made on first use, unless a test put
// the substitute in its place. Passing nullptr goes back to the desktop's.
ClipboardBackend &CurrentClipboard();
void ReplaceClipboardBackend(std::unique_ptr<ClipboardBackend> backend);

// A change of the clipboard's content: one WM_DRAWCLIPBOARD for the first
// viewer, through the queue.
void ReportClipboardChange();

} // namespace win::internal
