// The printing escapes: a document's life on a printer context.
//
// STARTDOC opens the document and its first page. NEWFRAME ends the page in
// progress (the driver asks the abort procedure while it does) and opens the
// next one. ENDDOC ends the document; a page with drawing on it that no
// NEWFRAME ended is ended first, and the empty page after the last NEWFRAME
// is the driver's to drop. A page end that fails cancels the job: the driver
// has removed its spool, and later escapes of that document fail.
#include <algorithm>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/internal/errors.h"

namespace win {
namespace {

// The driver's question during a page end, answered by the abort procedure.
int QueryAbort(void *context, int code) {
  auto *dc = static_cast<gdi::Dc *>(context);
  if (!dc->abortProc) {
    return code == 0; // with no procedure to ask, only a spool error stops
  }
  return dc->abortProc(dc->handle, code) ? 1 : 0;
}

// Runs one page end; a failure leaves the document cancelled.
int EndPage(gdi::Dc &dc) {
  const int result = dc.device->EndPage();
  if (result > 0) {
    dc.pageDrawn = false;
  } else {
    dc.doc = gdi::DocState::Cancelled;
    dc.cancelCode = result;
  }
  return result;
}

int StartDoc(gdi::Dc &dc, int inCount, LPCSTR inData) {
  if (dc.doc != gdi::DocState::None) {
    internal::Fail("Escape(STARTDOC)", "a document is already open on this context");
    return SP_ERROR;
  }
  std::string name;
  if (inData && inCount > 0) {
    name.assign(inData, static_cast<std::size_t>(inCount));
    name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
  }
  const int result = dc.device->StartDoc(name.c_str(), QueryAbort, &dc);
  if (result > 0) {
    dc.doc = gdi::DocState::Open;
    dc.pageDrawn = false;
    dc.cancelCode = 0;
  }
  return result;
}

int NewFrame(gdi::Dc &dc) {
  if (dc.doc != gdi::DocState::Open) {
    return SP_ERROR;
  }
  return EndPage(dc);
}

int EndDoc(gdi::Dc &dc) {
  // The driver has already dropped a cancelled job; the caller learns why.
  if (dc.doc == gdi::DocState::Cancelled) {
    dc.doc = gdi::DocState::None;
    return dc.cancelCode < 0 ? dc.cancelCode : SP_ERROR;
  }
  if (dc.doc == gdi::DocState::None) {
    internal::Fail("Escape(ENDDOC)", "no document is open");
    return SP_ERROR;
  }
  if (dc.pageDrawn) {
    const int ended = EndPage(dc);
    if (ended <= 0) {
      dc.doc = gdi::DocState::None;
      return ended < 0 ? ended : SP_ERROR;
    }
  }
  dc.doc = gdi::DocState::None;
  return dc.device->EndDoc();
}

} // namespace

// The sheet as the driver reports it, in device pixels.
int GetPhysPageSize(const gdi::Dc &dc, LPVOID outData) {
  POINT size{};
  if (!outData || !dc.device->PaperSize(size)) {
    return 0;
  }
  *static_cast<POINT *>(outData) = size;
  return 1;
}

int Escape(HDC hdc, int escape, int inCount, LPCSTR inData, LPVOID outData) {
  gdi::DcRef dc = gdi::FindDc(hdc, "Escape");
  if (!dc) {
    return SP_ERROR;
  }
  if (!dc->device->IsPrinter()) {
    internal::Fail("Escape", "not a printer context");
    return 0;
  }
  // The abort procedure runs the message loop inside a page end; the job's
  // own context must not be driven from there.
  if (dc->escapeDepth > 0) {
    internal::Fail("Escape", "an escape of this context is already running");
    return SP_ERROR;
  }
  struct Depth {
    gdi::Dc &dc;
    explicit Depth(gdi::Dc &d) : dc(d) { ++dc.escapeDepth; }
    ~Depth() { --dc.escapeDepth; }
  } depth(*dc);

  switch (escape) {
  case SETABORTPROC:
    // The procedure travels in inData, as a code address.
    dc->abortProc = reinterpret_cast<ABORTPROC>(const_cast<char *>(inData));
    return 1;
  case STARTDOC:
    return StartDoc(*dc, inCount, inData);
  case NEWFRAME:
    return NewFrame(*dc);
  case ENDDOC:
    return EndDoc(*dc);
  case GETPHYSPAGESIZE:
    return GetPhysPageSize(*dc, outData);
  default:
    return 0; // not supported
  }
}

BOOL GetDocumentDelivery(HDC hdc, int *pages, LPSTR where, int size) {
  if (pages != nullptr) {
    *pages = 0;
  }
  if (where != nullptr && size > 0) {
    where[0] = '\0';
  }
  gdi::DcRef dc = gdi::FindDc(hdc, "GetDocumentDelivery");
  if (!dc) {
    return FALSE;
  }
  int delivered = 0;
  std::string text;
  if (!dc->device->Delivery(delivered, text)) {
    return FALSE;
  }
  if (pages != nullptr) {
    *pages = delivered;
  }
  if (where != nullptr && size > 0) {
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    text.copy(where, n);
    where[n] = '\0';
  }
  return TRUE;
}

} // namespace win
