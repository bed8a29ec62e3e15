// Configuration, the call record and the exported controls.
#include "drivers/test/recorder.h"

#include <cstdlib>

namespace testdrv {
namespace {

struct State {
  Config config;
  std::vector<Call> calls;
  int openDevices = 0;
};

// The one State of the module, built on first use; the exported controls and the driver's entry
// points share it.
State &Current() {
  static State state;
  return state;
}

} // namespace

Config &CurrentConfig() {
  return Current().config;
}
// Appending may move the stored calls, so a pointer from TestDriverCallAt holds only until the
// next Record or reset.
void Record(Call call) {
  Current().calls.push_back(std::move(call));
}
void CountOpen(int delta) {
  Current().openDevices += delta;
}

// For example, lfHeight -33 with lfWidth 0 gives height 33, width 16, descent 6 and ascent 27.
// Taking the ascent as the remainder keeps ascent plus descent equal to the height despite integer
// division.
win::TEXTMETRIC Metrics(const win::LOGFONT &lf) {
  const int height = lf.lfHeight != 0 ? std::abs(lf.lfHeight) : 30;
  const int width = lf.lfWidth != 0 ? std::abs(lf.lfWidth) : height / 2;
  win::TEXTMETRIC tm{};
  tm.tmHeight = height;
  tm.tmAscent = height - height / 5;
  tm.tmDescent = height / 5;
  tm.tmAveCharWidth = width;
  tm.tmMaxCharWidth = width;
  tm.tmWeight = lf.lfWeight != 0 ? lf.lfWeight : win::FW_NORMAL;
  tm.tmItalic = lf.lfItalic;
  tm.tmUnderlined = lf.lfUnderline;
  tm.tmStruckOut = lf.lfStrikeOut;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  tm.tmPitchAndFamily = lf.lfPitchAndFamily;
  tm.tmCharSet = lf.lfCharSet;
  tm.tmDigitizedAspectX = CurrentConfig().logPixelsX;
  tm.tmDigitizedAspectY = CurrentConfig().logPixelsY;
  return tm;
}

} // namespace testdrv

extern "C" {

// The count of open devices is kept, since devices still open will be counted down when they
// close.
__attribute__((visibility("default"))) void TestDriverReset() {
  testdrv::Current().config = testdrv::Config{};
  testdrv::Current().calls.clear();
  testdrv::ApplyTextSlots(false);
}

__attribute__((visibility("default"))) void TestDriverConfigure(const testdrv::Config *config) {
  // A null config changes nothing. Otherwise the text slots must follow the copied coreMetrics at
  // once; recorded calls stay.
  if (config) {
    testdrv::Current().config = *config;
    testdrv::ApplyTextSlots(config->coreMetrics);
  }
}

__attribute__((visibility("default"))) int TestDriverCallCount() {
  return static_cast<int>(testdrv::Current().calls.size());
}

__attribute__((visibility("default"))) const testdrv::Call *TestDriverCallAt(int index) {
  const auto &calls = testdrv::Current().calls;
  if (index < 0 || index >= static_cast<int>(calls.size())) {
    return nullptr;
  }
  return &calls[static_cast<std::size_t>(index)];
}

__attribute__((visibility("default"))) int TestDriverOpenDevices() {
  return testdrv::Current().openDevices;
}
}
