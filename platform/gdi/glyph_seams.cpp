// The test seam that logs the glyph runs the core draws.
#include "platform/gdi/glyph_log.h"

#include <utility>

namespace win {
namespace {

struct GlyphLog {
  bool on = false;
  std::vector<test::GlyphRunRecord> runs;
};

GlyphLog &Log() {
  static GlyphLog log;
  return log;
}

} // namespace

namespace gdi {

bool GlyphLogOn() {
  return Log().on;
}

void LogGlyphRun(test::GlyphRunRecord record) {
  Log().runs.push_back(std::move(record));
}

} // namespace gdi

namespace test {

void RecordGlyphRuns(bool on) {
  Log().on = on;
  Log().runs.clear();
}

std::vector<GlyphRunRecord> TakeGlyphRuns() {
  return std::exchange(Log().runs, {});
}

} // namespace test
} // namespace win
