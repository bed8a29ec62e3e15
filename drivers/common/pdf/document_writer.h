// A PDF of text pages written as it is printed: each finished page goes to
// worker threads to be compressed and is written, in page order, as soon as
// it and the pages before it are done, so a job holds a few pages at most.
// The fonts, as subsets of what the pages used, the page tree and the
// cross-reference table come at the end. Errors are sticky: the first
// failed write ends the output, and ok() tells.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drivers/common/pdf/deflater.h"
#include "drivers/common/pdf/object_file.h"
#include "drivers/common/pdf/page_content.h"
#include "drivers/common/pdf/page_queue.h"

namespace win::pdfwriter {

class EmbeddedFont;

struct WriterOptions {
  int threads = PageQueue::DefaultThreads(); // 0: compress on the caller's thread
  Codec codec = Codec::Libdeflate;
  int level = Deflater::kDefaultLevel;
};

class DocumentWriter {
public:
  // title is UTF-8. The file's header is written at once.
  DocumentWriter(Sink sink, const PageSetup &setup, std::string_view title,
                 const WriterOptions &options = {});
  ~DocumentWriter();
  DocumentWriter(const DocumentWriter &) = delete;
  DocumentWriter &operator=(const DocumentWriter &) = delete;

  void drawGlyphs(const drv::GlyphRun &run);
  void fillRect(const drv::FillRect &rect);
  // Ends the page in progress (which may be blank) and begins the next.
  void endPage();
  // Writes what is left: false when any of the file failed to be written.
  bool finish();

  bool ok() const { return file_.ok(); }
  int pages() const { return ended_; }

private:
  EmbeddedFont &fontOf(const drv::RunFace &face, int &resource);
  // Writes the compressed pages that are ready; with wait, all of them.
  void writeReady(bool wait);
  void writePage(const std::string &compressed);

  ObjectFile file_;
  PageSetup setup_;
  WriterOptions options_;
  int catalog_, pagesRoot_, info_, resources_;
  PageContent content_;
  PageQueue queue_;
  int ended_ = 0;                                        // pages ended
  std::vector<int> pageObjects_;                         // each page's object, in order
  std::map<std::pair<std::string, int>, int> fontIndex_; // file and face index
  std::vector<std::unique_ptr<EmbeddedFont>> fonts_;     // resource n is fonts_[n - 1]
  std::string lastFile_;
  int lastIndex_ = -1;
  int lastResource_ = 0;
};

} // namespace win::pdfwriter
