// Device contexts: the state of one context and the table of their handles.
// Every API call looks its context up here; a stale handle is refused. The
// call holds the context by shared pointer, so a context deleted from inside
// a callback (an abort procedure, a font enumeration) lives until the call
// that is using it returns.
#pragma once

#include <memory>

#include "platform/gdi/device.h"
#include "platform/gdi/font.h"
#include "platform/gdi/mapping.h"
#include "platform/gdi/objects.h"

namespace win::gdi {

enum class DocState { None, Open, Cancelled };

struct Selected {
  HGDIOBJ handle = 0;
  ObjectRef object;
};

// The source line that the pieces drawn next come from (SetTextParagraph),
// and its levels, found as its pieces need them. The line is the caller's:
// it stays in place while it is named. It ends at its first NUL within
// limit bytes; clear bytes from its start are known to hold none.
struct TextParagraph {
  const char *origin = nullptr;
  std::size_t limit = 0;
  std::size_t clear = 0;
  std::unique_ptr<bidi::Levels> levels;
};

struct Dc {
  Dc(std::unique_ptr<Device> device, int logPixelsX, int logPixelsY);
  ~Dc();

  HDC handle = 0;
  std::unique_ptr<Device> device;
  Mapping mapping;
  Selected font, brush, pen;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = 2; // OPAQUE
  UINT textAlign = 0;
  TextParagraph paragraph;

  // The selected font as realised under the current mapping; made again
  // when the font or the mapping changes.
  std::unique_ptr<RealizedFont> realized;

  // Printing.
  ABORTPROC abortProc = nullptr;
  DocState doc = DocState::None;
  bool pageDrawn = false; // something was drawn since the last page end
  int cancelCode = 0;     // the SP_* code of the page end that cancelled it
  int escapeDepth = 0;    // an escape of this context is running
};

using DcRef = std::shared_ptr<Dc>;

// Registers a new context; 0 when the table is full.
HDC AddDc(std::unique_ptr<Device> device);
// The context of a live handle; reports a failure for `where` otherwise.
DcRef FindDc(HDC hdc, const char *where);
// Removes a handle (its state goes when the last user lets go).
bool RemoveDc(HDC hdc);

// The selected font realised for the context, or nullptr when it cannot be.
const RealizedFont *CurrentFont(Dc &dc);
// Drawing happened on a printer page.
void MarkDrawn(Dc &dc);

} // namespace win::gdi
