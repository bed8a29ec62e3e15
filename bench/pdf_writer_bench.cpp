// The PDF writer alone, on the pages of the print benchmark: 100,000 lines
// of prose-like text, 79 a page, in a 10-point monospaced face, written to
// memory with each codec, level and number of compression threads. The
// print job's own figures come from print.sh.
// Usage: pdf_writer_bench FONT_FILE. Prints "pdf_writer_<codec><level>_<threads>_s"
// and the file's size, "pdf_writer_<codec><level>_mb".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "drivers/common/pdf/document_writer.h"

namespace {

using namespace win::pdfwriter;

constexpr int LINES = 100000;
constexpr int LINES_PER_PAGE = 79;
constexpr double EM = 41.67;     // 10 points at 300 dpi
constexpr double ADVANCE = 25.0; // 0.6 em, rounded to the pixel as the core does
constexpr PageSetup LETTER{612, 792, 18, 18, 300, 300};

// The same lines as count_bench: words drawn by a fixed linear congruential
// sequence, each line numbered.
std::vector<std::string> MakeProse() {
  static const char *const words[] = {"the",  "of", "and",  "to",   "in",   "is", "was",
                                      "for",  "on", "that", "with", "as",   "by", "at",
                                      "from", "it", "an",   "be",   "this", "are"};
  std::vector<std::string> lines;
  unsigned seed = 7;
  auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  for (int i = 1; i <= LINES; ++i) {
    std::string line = std::to_string(i) + " ";
    const std::size_t length = 30 + next(41);
    while (line.size() < length)
      line += std::string(words[next(20)]) + " ";
    lines.push_back(line);
  }
  return lines;
}

struct Figures {
  double seconds;
  std::size_t bytes;
};

Figures Write(const std::vector<std::string> &lines, const char *font,
              const WriterOptions &options) {
  std::size_t bytes = 0;
  const auto start = std::chrono::steady_clock::now();
  DocumentWriter writer([&bytes](std::string_view b) { return bytes += b.size(), true; }, LETTER,
                        "bench", options);
  std::vector<win::drv::RunGlyph> glyphs;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string &line = lines[i];
    const double y = 50 + static_cast<double>(i % LINES_PER_PAGE) * 41;
    glyphs.clear();
    for (std::size_t c = 0; c < line.size(); ++c) {
      // Printable ASCII in the Liberation faces: glyph = character - 29.
      glyphs.push_back({static_cast<unsigned>(line[c] - 29), 90 + c * ADVANCE, y});
    }
    win::drv::GlyphRun run{};
    run.face = {font, 0, ADVANCE * 1000 / 600, EM, false, false}; // glyphs at their advances
    run.glyphs = glyphs.data();
    run.glyphCount = static_cast<int>(glyphs.size());
    run.text = line.data();
    run.textBytes = static_cast<int>(line.size());
    run.plain = true;
    writer.drawGlyphs(run);
    if (i % LINES_PER_PAGE == LINES_PER_PAGE - 1)
      writer.endPage();
  }
  writer.endPage();
  writer.finish();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), bytes};
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pdf_writer_bench FONT_FILE\n");
    return 2;
  }
  const std::vector<std::string> lines = MakeProse();
  struct Config {
    const char *name;
    Codec codec;
    int level;
  } configs[] = {{"libdeflate6", Codec::Libdeflate, 6},
                 {"zlib6", Codec::Zlib, 6},
                 {"libdeflate1", Codec::Libdeflate, 1},
                 {"zlib1", Codec::Zlib, 1}};
  const int cores = PageQueue::DefaultThreads();
  for (const Config &c : configs) {
    std::size_t bytes = 0;
    for (int threads : {0, 1, cores}) {
      WriterOptions options;
      options.codec = c.codec;
      options.level = c.level;
      options.threads = threads;
      // The best of three runs: the figure of the writer, not of the machine's other work.
      double best = 1e9;
      for (int run = 0; run < 3; ++run) {
        const Figures f = Write(lines, argv[1], options);
        best = std::min(best, f.seconds);
        bytes = f.bytes;
      }
      const std::string where = threads == 0 ? "inline" : std::to_string(threads) + "threads";
      std::printf("pdf_writer_%s_%s_s %.3f\n", c.name, where.c_str(), best);
    }
    std::printf("pdf_writer_%s_mb %.2f\n", c.name, bytes / 1e6);
  }
  return 0;
}
