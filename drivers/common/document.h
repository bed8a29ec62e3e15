// One print job from STARTDOC to ENDDOC, as the PDF and CUPS drivers both run
// it: the core's glyph runs and fills written by our PDF writer on a spool
// file, the abort query asked during every page end, and at the end the
// finished file handed to the driver.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "drivers/common/pdf/document_writer.h"
#include "drivers/common/spool.h"
#include "platform/gdi/driver.h"

namespace win::drv {

class Document {
public:
  // What a driver does with the finished spool: > 0 when the job is done.
  // It may ask the abort query through ask() while it works.
  using Deliver = std::function<int(const std::filesystem::path &spool, const Document &doc)>;

  // nullptr after recording the failure. docName is the document name as the
  // program gave it (bytes in the layer's character set).
  static std::unique_ptr<Document> Start(const Geometry &geometry, std::string_view docName,
                                         AbortQuery query, void *context);
  ~Document();
  Document(const Document &) = delete;
  Document &operator=(const Document &) = delete;

  // What the core draws on the page in progress, in device pixels; nothing
  // once the job is cancelled.
  void drawGlyphs(const GlyphRun &run);
  void fillRect(const FillRect &rect);
  // NEWFRAME: 1, or the SP_* code that cancelled the job (for this and every
  // later page end).
  int endPage();
  // ENDDOC: finishes the file and delivers it. A job without pages delivers
  // nothing and succeeds.
  int end(const Deliver &deliver);

  // The document name as UTF-8, for titles and file names.
  const std::string &title() const { return title_; }
  // Asks the abort query (true: go on).
  bool ask(int code) const;
  int pages() const { return pages_; }

  Document(std::unique_ptr<Spool> spool, const pdfwriter::PageSetup &setup, std::string title,
           AbortQuery query, void *context);

private:
  int cancel(int code);

  std::unique_ptr<Spool> spool_;
  std::unique_ptr<pdfwriter::DocumentWriter> writer_; // gone once the job is cancelled
  std::string title_;
  AbortQuery query_;
  void *context_;
  int pages_ = 0;
  int error_ = 0; // sticky: the code that cancelled the job
  bool inPageEnd_ = false;
};

// The one document a printer device has open at a time, with the checks that
// every escape makes on it.
class DocumentSlot {
public:
  // STARTDOC: 1, or SP_ERROR when a document is already open or cannot start.
  int start(const Geometry &geometry, const char *docName, AbortQuery query, void *context);
  void drawGlyphs(const GlyphRun &run) {
    if (doc_)
      doc_->drawGlyphs(run);
  }
  void fillRect(const FillRect &rect) {
    if (doc_)
      doc_->fillRect(rect);
  }
  int endPage();
  // ENDDOC: delivers and closes the document. The driver's deliver names
  // where the document went, through deliveredTo.
  int end(const Document::Deliver &deliver);
  void abort() { doc_.reset(); }
  void deliveredTo(std::string where) { destination_ = std::move(where); }
  // What the last end delivered: 1 with its pages and destination, or 0.
  int delivery(int *pages, char *where, int size) const;

private:
  std::unique_ptr<Document> doc_;
  std::string destination_; // named by the deliver in progress
  std::string delivered_;   // where the last delivered document went
  int deliveredPages_ = 0;
};

} // namespace win::drv
