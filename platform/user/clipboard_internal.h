// The clipboard module's own parts: which back end is in use, and how a
// change reaches the viewer chain. Private to the USER module.
#pragma once

#include <memory>

#include "platform/user/backend_clipboard.h"

namespace win::internal {

// The back end in use: the desktop's, made on first use, unless a test put
// the substitute in its place. Passing nullptr goes back to the desktop's.
ClipboardBackend &CurrentClipboard();
void ReplaceClipboardBackend(std::unique_ptr<ClipboardBackend> backend);

// A change of the clipboard's content: one WM_DRAWCLIPBOARD for the first
// viewer, through the queue, with the copy as the back end read it (or null).
// A report that repeats the last copy (a desktop that tells the focused
// window again at each focus-in) is no new copy.
void ReportClipboardChange(ClipboardStamp copy, std::shared_ptr<const ClipboardCopy> read);

// The copy that the back end read for the change being delivered, or null
// when there is none: the viewers' reads then get that copy, not the
// clipboard.
const ClipboardCopy *DeliveredRead();

// True while a change is being delivered whose copy has since gone. The
// clipboard then reads as empty, so that change is never read as the next
// copy's text. A copy that was read when it was made never goes.
bool DeliveredCopyGone();

} // namespace win::internal
