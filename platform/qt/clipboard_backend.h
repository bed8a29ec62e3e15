// The clipboard's back ends: the desktop's CLIPBOARD selection (through Qt)
// and the substitute that tests drive. The clipboard module of USER sees a
// clipboard only through this interface.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace win::internal {

class ClipboardBackend {
public:
  virtual ~ClipboardBackend() = default;

  // True when the clipboard offers text.
  virtual bool HasText() = 0;
  // The bytes of the clipboard's CF_TEXT block as its owner made it (the
  // text, its NUL and any slack), or nothing when there is no text to have.
  virtual std::optional<std::string> TextBlock() = 0;
  // True while another program holds the clipboard open.
  virtual bool HeldElsewhere() { return false; }
  // From now on, report every change of the content (see the factory).
  virtual void StartWatching() {}
};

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
