// The clipboard's back ends: the desktop's CLIPBOARD selection (made in
// platform/qt) and the substitute that tests drive. The clipboard module of
// USER owns this interface and sees a clipboard only through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace win::internal {

// Which copy a change report is about, as the desktop names it: on X11 the
// selection's owner and the time it took the selection. Two reports of one
// copy carry the same stamp. A back end that cannot tell copies apart gives
// UNKNOWN_COPY, which never counts as a repeat and is never out of date.
using ClipboardStamp = std::uint64_t;
constexpr ClipboardStamp UNKNOWN_COPY = 0;

// The largest text the clipboard hands out. A larger one is refused, and a
// back end that gathers a text in pieces stops gathering there.
constexpr std::size_t CLIPBOARD_TEXT_LIMIT = std::size_t{256} << 20;

// A copy as a back end read it when it was made, before its change was
// reported: its text, or why the text it offered could not be had. A read
// made for that change gets this, whatever the clipboard holds by then.
struct ClipboardCopy {
  bool hasText = false; // the copy offered text
  std::string text;     // UTF-8, when it came whole
  std::string failure;  // why not, when it offered text that did not come
};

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
  // False once another copy has taken the clipboard from this one: a read
  // made now would give that other copy's text.
  virtual bool StillCurrent(ClipboardStamp) { return true; }
  // While on, a back end that can read each copy itself as it is made does,
  // and reports it with what it read once the read has ended (see
  // ClipboardChangeReport). On while any window is in the viewer chain: a
  // copy nobody captures is never asked for.
  virtual void ReadEachCopy(bool) {}
  // True when copies made by any program are reported, not only those made
  // while one of our windows has the focus.
  virtual bool HearsEveryCopy() { return true; }
};

// A moveable global block holding exactly these bytes, or 0 (recorded).
HGLOBAL MakeClipboardBlock(std::string_view bytes);
// The block of a desktop's text (UTF-8): the text and its NUL. A NUL inside
// the text would end it early for every reader, so it is given as a space,
// which is what the text store makes of it anyway. A text larger than
// CLIPBOARD_TEXT_LIMIT is refused (0, recorded).
HGLOBAL MakeTextBlock(std::string_view text);

// Called once for every change of the clipboard's content, from the event
// loop or from a back end's own check during a read; it only posts. read is
// the copy as the back end read it (ReadEachCopy), or null when the change's
// reads are to be made from the clipboard.
using ClipboardChangeReport =
    std::function<void(ClipboardStamp copy, std::shared_ptr<const ClipboardCopy> read)>;

// The desktop's clipboard, which the back end makes.
std::unique_ptr<ClipboardBackend> MakeDesktopClipboard(ClipboardChangeReport changed);

} // namespace win::internal
