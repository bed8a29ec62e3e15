// The document: header, pages as they finish, fonts and trailer.
#include "drivers/common/pdf/document_writer.h"

#include <ctime>
#include <random>

#include "drivers/common/pdf/embedded_font.h"
#include "drivers/common/pdf/number_text.h"

namespace win::pdfwriter {
namespace {

// D:YYYYMMDDHHmmSS+HH'mm', local time.
std::string CreationDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[32];
  std::strftime(date, sizeof date, "D:%Y%m%d%H%M%S", &local);
  std::string out = date;
  // tm_gmtoff is in seconds; from here on the offset is in minutes, positive east of Greenwich.
  const long offset = local.tm_gmtoff / 60;
  if (offset == 0) {
    return out + "Z";
  }
  const long minutes = offset < 0 ? -offset : offset;
  out.push_back(offset < 0 ? '-' : '+');
  // Written digit by digit: 330 minutes give 0 and 5 for the hours, then 3 and 0, so +05'30'. The
  // last digit can use minutes % 10 because 60 is a multiple of 10.
  out.push_back(static_cast<char>('0' + minutes / 600 % 10));
  out.push_back(static_cast<char>('0' + minutes / 60 % 10));
  out.push_back('\'');
  out.push_back(static_cast<char>('0' + minutes % 60 / 10));
  out.push_back(static_cast<char>('0' + minutes % 10));
  out.push_back('\'');
  return out;
}

// Sixteen random bytes: four draws, of which the low 32 bits are taken, lowest byte first.
std::string FileId() {
  std::random_device random;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    const unsigned v = random();
    for (int b = 0; b < 4; ++b) {
      id.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
    }
  }
  return id;
}

} // namespace

// The four object numbers are reserved up front because pages refer to the page tree and the
// resources long before finish writes them. The catalog and the info are already complete, so they
// are written here. file_ must stay declared before the numbers, which are initialised from it.
DocumentWriter::DocumentWriter(Sink sink, const PageSetup &setup, std::string_view title,
                               const WriterOptions &options)
    : file_(std::move(sink)), setup_(setup), options_(options), catalog_(file_.reserve()),
      pagesRoot_(file_.reserve()), info_(file_.reserve()), resources_(file_.reserve()),
      content_(setup), queue_(options.threads, options.codec, options.level) {
  std::string out = "<</Type /Catalog /Pages ";
  AppendRef(out, pagesRoot_);
  out += ">>";
  file_.write(catalog_, out);
  out = "<</Title " + TextString(title) + " /Producer (Korvanel) /Creator (Korvanel)" +
        " /CreationDate (" + CreationDate() + ")>>";
  file_.write(info_, out);
}

// Defined here because deleting the fonts needs the complete EmbeddedFont, which the header only
// declares.
DocumentWriter::~DocumentWriter() = default;

EmbeddedFont &DocumentWriter::fontOf(const drv::RunFace &face, int &resource) {
  // Runs of one face follow each other: the last one is looked at first.
  const char *file = face.file ? face.file : "";
  // Resource numbers start at 1, so a lastResource_ of 0 means that no face has been seen yet.
  if (lastResource_ != 0 && face.index == lastIndex_ && lastFile_ == file) {
    resource = lastResource_;
    return *fonts_[resource - 1];
  }
  auto key = std::make_pair(std::string(file), face.index);
  auto it = fontIndex_.find(key);
  if (it == fontIndex_.end()) {
    // The size after this push is the new resource number, which keeps resource n at fonts_[n -
    // 1]. Each font is a separate allocation, so references handed out earlier stay valid when the
    // vector grows.
    fonts_.push_back(std::make_unique<EmbeddedFont>(key.first, face.index, file_.reserve()));
    it = fontIndex_.emplace(std::move(key), static_cast<int>(fonts_.size())).first;
  }
  lastFile_ = file;
  lastIndex_ = face.index;
  lastResource_ = it->second;
  resource = it->second;
  return *fonts_[resource - 1];
}

void DocumentWriter::drawGlyphs(const drv::GlyphRun &run) {
  int resource = 0;
  EmbeddedFont &font = fontOf(run.face, resource);
  content_.glyphs(run, font, resource);
}

void DocumentWriter::fillRect(const drv::FillRect &rect) {
  content_.fill(rect);
}

void DocumentWriter::endPage() {
  ++ended_;
  queue_.push(content_.take());
  // Takes only what is already compressed, without waiting.
  writeReady(false);
  // A few pages wait at most, whatever the text's length.
  const std::size_t most = 2 * static_cast<std::size_t>(options_.threads) + 2;
  // With 4 threads up to 10 pages may stay queued; past that the caller waits for the oldest,
  // which bounds the memory used.
  while (queue_.size() > most) {
    std::string compressed;
    if (!queue_.pop(compressed, true)) {
      break;
    }
    writePage(compressed);
  }
}

void DocumentWriter::writeReady(bool wait) {
  std::string compressed;
  while (queue_.pop(compressed, wait)) {
    writePage(compressed);
  }
}

void DocumentWriter::writePage(const std::string &compressed) {
  const int contents = file_.reserve();
  const int page = file_.reserve();
  file_.writeStream(contents, "/Filter /FlateDecode", compressed);
  std::string out = "<</Type /Page /Parent ";
  AppendRef(out, pagesRoot_);
  out += " /MediaBox [0 0 ";
  AppendReal(out, setup_.widthPt, 3);
  out.push_back(' ');
  AppendReal(out, setup_.heightPt, 3);
  out += "] /Resources ";
  AppendRef(out, resources_);
  out += " /Contents ";
  AppendRef(out, contents);
  out += ">>";
  file_.write(page, out);
  // The order of these calls becomes the order of /Kids, and so of the pages.
  pageObjects_.push_back(page);
}

// Only pages closed by endPage are written. The queue is drained first, since the page tree needs
// the number of every page object. Fonts wait until now because their subsets, widths and maps
// depend on all glyphs drawn.
bool DocumentWriter::finish() {
  writeReady(true);
  queue_.stop();
  Deflater deflater(options_.codec, options_.level);
  std::string out = "<<";
  if (!fonts_.empty()) {
    out += "/Font <<";
    // The names count from 1, matching the resource numbers that fontOf gives to the page content.
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      out += "/F";
      AppendInt(out, static_cast<std::int64_t>(i + 1));
      out.push_back(' ');
      AppendRef(out, fonts_[i]->object());
      out.push_back(' ');
    }
    out += ">>";
  }
  out += ">>";
  file_.write(resources_, out);
  for (const auto &font : fonts_) {
    font->write(file_, deflater);
  }
  out = "<</Type /Pages /Kids [";
  for (std::size_t i = 0; i < pageObjects_.size(); ++i) {
    if (i > 0) {
      out.push_back(' ');
    }
    AppendRef(out, pageObjects_[i]);
  }
  out += "] /Count ";
  AppendInt(out, static_cast<std::int64_t>(pageObjects_.size()));
  out += ">>";
  file_.write(pagesRoot_, out);
  file_.finish(catalog_, info_, FileId());
  return file_.ok();
}

} // namespace win::pdfwriter
