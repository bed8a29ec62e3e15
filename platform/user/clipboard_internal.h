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
// viewer, through the queue. A report that repeats the last copy (a desktop
// that tells the focused window again at each focus-in) is no new copy.
void ReportClipboardChange(ClipboardStamp copy);

// True while a change is being delivered whose copy has since gone. The
// clipboard then reads as empty, so that change is never read as the next
// copy's text.
bool DeliveredCopyGone();

} // namespace win::internal
