// A print job on a PDF spool.
#include "drivers/common/document.h"

#include <cairo.h>

#include <algorithm>

#include "platform/internal/errors.h"
#include "platform/kernel/charset.h"

namespace win::drv {
namespace {

// A banding driver asks between bands; we ask as often per page.
constexpr int kBandsPerPage = 4;

} // namespace

Document::Document(std::unique_ptr<Spool> spool, cairo_t *cr, std::string title, AbortQuery query,
                   void *context)
    : spool_(std::move(spool)), cr_(cr), title_(std::move(title)), query_(query),
      context_(context) {}

Document::~Document() {
  if (cr_)
    cairo_destroy(cr_);
}

std::unique_ptr<Document> Document::Start(const Geometry &g, std::string_view docName,
                                          AbortQuery query, void *context) {
  std::string title = charset::ToUtf8(docName);
  auto spool = Spool::Create(g.paperWidthPt, g.paperHeightPt, title);
  if (!spool)
    return nullptr;
  cairo_t *cr = cairo_create(spool->surface());
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    internal::Fail("StartDoc", cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    return nullptr;
  }
  // Device pixels of the printable area, placed on the full sheet.
  cairo_translate(cr, g.offsetLeftPt, g.offsetTopPt);
  cairo_scale(cr, 72.0 / g.logPixelsX, 72.0 / g.logPixelsY);
  return std::make_unique<Document>(std::move(spool), cr, std::move(title), query, context);
}

bool Document::ask(int code) const {
  return !query_ || query_(context_, code) != 0;
}

int Document::cancel(int code) {
  error_ = code;
  // The spool and its folder go now: nothing of a cancelled job stays. The
  // context lives on, drawing nowhere, for callers that still hold it.
  spool_->discard();
  return code;
}

int Document::endPage() {
  if (error_)
    return error_;
  if (inPageEnd_)
    return internal::Fail("NEWFRAME", "the page is already being ended"), SP_ERROR;
  inPageEnd_ = true;
  int result = 1;
  for (int band = 0; band < kBandsPerPage && result > 0; ++band) {
    if (band == 1) {
      cairo_show_page(cr_);
      cairo_surface_flush(spool_->surface());
    }
    int code = 0;
    if (spool_->writeError() != 0 ||
        cairo_surface_status(spool_->surface()) == CAIRO_STATUS_WRITE_ERROR)
      code = SP_OUTOFDISK;
    else if (cairo_surface_status(spool_->surface()) != CAIRO_STATUS_SUCCESS)
      code = SP_ERROR;
    if (code != 0) {
      internal::Fail("NEWFRAME", code == SP_OUTOFDISK ? "the spool file cannot be written"
                                                      : "the page cannot be drawn");
      ask(code);
      result = cancel(code);
    } else if (!ask(0)) {
      result = cancel(SP_APPABORT);
    }
  }
  inPageEnd_ = false;
  if (result > 0)
    ++pages_;
  return result;
}

int Document::end(const Deliver &deliver) {
  if (error_)
    return error_;
  if (pages_ == 0) {
    cancel(SP_ERROR);
    return 1;
  }
  if (!spool_->finish()) {
    const int code = spool_->writeError() != 0 ? SP_OUTOFDISK : SP_ERROR;
    ask(code);
    return cancel(code);
  }
  const int result = deliver(spool_->path(), *this);
  // Whatever the delivery did, the spool has served; later escapes fail.
  cancel(result > 0 ? SP_ERROR : result);
  return result;
}

int DocumentSlot::start(const Geometry &geometry, const char *docName, AbortQuery query,
                        void *context) {
  if (doc_)
    return internal::Fail("STARTDOC", "a document is already open on this printer"), SP_ERROR;
  delivered_.clear();
  deliveredPages_ = 0;
  doc_ = Document::Start(geometry, docName ? docName : "", query, context);
  return doc_ ? 1 : SP_ERROR;
}

int DocumentSlot::endPage() {
  if (!doc_)
    return internal::Fail("NEWFRAME", "no document is open"), SP_ERROR;
  return doc_->endPage();
}

int DocumentSlot::end(const Document::Deliver &deliver) {
  if (!doc_)
    return internal::Fail("ENDDOC", "no document is open"), SP_ERROR;
  destination_.clear();
  const int pages = doc_->pages();
  const int result = doc_->end(deliver);
  doc_.reset();
  // A job without pages succeeds and delivers nothing.
  if (result > 0 && !destination_.empty()) {
    delivered_ = destination_;
    deliveredPages_ = pages;
  }
  return result;
}

int DocumentSlot::delivery(int *pages, char *where, int size) const {
  if (delivered_.empty() || size <= 0)
    return 0;
  *pages = deliveredPages_;
  const std::size_t n = std::min(delivered_.size(), static_cast<std::size_t>(size - 1));
  delivered_.copy(where, n);
  where[n] = '\0';
  return 1;
}

} // namespace win::drv
