// A print job on a PDF spool.
#include "drivers/common/document.h"

#include <algorithm>
#include <cstdlib>

#include "platform/internal/errors.h"
#include "platform/kernel/charset.h"

namespace win::drv {
namespace {

// A banding driver asks between bands; we ask as often per page.
constexpr int kBandsPerPage = 4;

// The compression threads: KORVANEL_PDF_THREADS (0 compresses on the
// program's thread) lets a benchmark compare; else the machine's cores.
pdfwriter::WriterOptions Options() {
  pdfwriter::WriterOptions options;
  if (const char *threads = std::getenv("KORVANEL_PDF_THREADS"); threads && *threads) {
    // Text with no leading number reads as 0 and so compresses on the program's thread; -3 also
    // gives 0 and 100 gives 64. Unset or empty keeps the default of WriterOptions.
    options.threads = std::clamp(std::atoi(threads), 0, 64);
  }
  return options;
}

} // namespace

Document::Document(std::unique_ptr<Spool> spool, const pdfwriter::PageSetup &setup,
                   std::string title, AbortQuery query, void *context)
    : spool_(std::move(spool)), title_(std::move(title)), query_(query), context_(context) {
  // The constructor's spool is already moved from, so the pointer comes from the member. The
  // writer's sink borrows it, which holds because spool_ is declared before writer_ and therefore
  // destroyed after it.
  Spool *file = spool_.get();
  writer_ = std::make_unique<pdfwriter::DocumentWriter>(
      [file](std::string_view bytes) { return file->write(bytes); }, setup, title_, Options());
}

Document::~Document() = default;

std::unique_ptr<Document> Document::Start(const Geometry &g, std::string_view docName,
                                          AbortQuery query, void *context) {
  std::string title = charset::ToUtf8(docName);
  auto spool = Spool::Create();
  if (!spool)
    return nullptr;
  const pdfwriter::PageSetup setup{g.paperWidthPt, g.paperHeightPt,      g.offsetLeftPt,
                                   g.offsetTopPt,  double(g.logPixelsX), double(g.logPixelsY)};
  return std::make_unique<Document>(std::move(spool), setup, std::move(title), query, context);
}

void Document::drawGlyphs(const GlyphRun &run) {
  if (writer_ && !error_)
    writer_->drawGlyphs(run);
}

void Document::fillRect(const FillRect &rect) {
  if (writer_ && !error_)
    writer_->fillRect(rect);
}

bool Document::ask(int code) const {
  // A job without a query always goes on.
  return !query_ || query_(context_, code) != 0;
}

int Document::cancel(int code) {
  error_ = code;
  // The writer's threads stop, and the spool and its folder go now: nothing
  // of a cancelled job stays. What is drawn after it goes nowhere.
  writer_.reset();
  spool_->discard();
  return code;
}

int Document::endPage() {
  if (error_)
    return error_;
  // The abort query runs inside this function and may call back into it; the flag refuses that
  // nested page end without cancelling the job.
  if (inPageEnd_)
    return internal::Fail("NEWFRAME", "the page is already being ended"), SP_ERROR;
  inPageEnd_ = true;
  int result = 1;
  // Band 0 asks before the page is written, band 1 writes and flushes it, and bands 1 to 3 each
  // check for errors and ask again. A page that succeeds thus asks four times, and a cancel leaves
  // the loop at once.
  for (int band = 0; band < kBandsPerPage && result > 0; ++band) {
    if (band == 1) {
      writer_->endPage();
      spool_->flush();
    }
    int code = 0;
    // The spool's error goes first, so a failed write is reported as a full disk even if the
    // writer has failed as well.
    if (spool_->writeError() != 0)
      code = SP_OUTOFDISK;
    else if (!writer_->ok())
      code = SP_ERROR;
    if (code != 0) {
      internal::Fail("NEWFRAME", code == SP_OUTOFDISK ? "the spool file cannot be written"
                                                      : "the page cannot be written");
      // The query is told of the error, but its answer is ignored: the job is cancelled either
      // way.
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
  // The job is closed through cancel, yet this call returns 1; a further end would get the stored
  // SP_ERROR.
  if (pages_ == 0) {
    cancel(SP_ERROR);
    return 1;
  }
  // The writer's last bytes must reach the spool before the spool is finished. The result is kept
  // so that the spool is finished even when the writer failed.
  const bool written = writer_->finish();
  writer_.reset();
  if (!spool_->finish() || !written) {
    const int code = spool_->writeError() != 0 ? SP_OUTOFDISK : SP_ERROR;
    ask(code);
    return cancel(code);
  }
  // The file exists only until deliver returns, since the cancel below discards it.
  const int result = deliver(spool_->path(), *this);
  // Whatever the delivery did, the spool has served; later escapes fail.
  cancel(result > 0 ? SP_ERROR : result);
  return result;
}

int DocumentSlot::start(const Geometry &geometry, const char *docName, AbortQuery query,
                        void *context) {
  if (doc_)
    return internal::Fail("STARTDOC", "a document is already open on this printer"), SP_ERROR;
  // Cleared before the attempt, so a start that fails also forgets the previous delivery.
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
  // Read now, because the document is gone once end has run, whether it succeeded or not.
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
  // One byte is kept for the terminator: a size of 10 takes at most 9 bytes of the name, and a
  // longer one is cut short.
  const std::size_t n = std::min(delivered_.size(), static_cast<std::size_t>(size - 1));
  delivered_.copy(where, n);
  where[n] = '\0';
  return 1;
}

} // namespace win::drv
