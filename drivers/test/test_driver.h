// The test printer driver TEST.DRV: a real driver module with fixed, simple
// metrics and a recorder of every call, so that font and layout logic can be
// tested to the pixel. Tests configure and read it through the C functions
// it exports; the inline helpers below find them in the same module that
// CreateDC("TEST", ...) loads.
//
// Metrics (unless Config::coreMetrics), in device pixels, for a font of lfHeight h and lfWidth w:
//   height  = |h|, or 30 when h is 0; tmHeight = height, tmAscent = height -
//             height / 5, tmDescent = height / 5, no internal or external
//             leading;
//   width   = |w| when w is not 0, else height / 2 (integer division); every
//             character has this width: letters, spaces and tabs alike (a
//             character is a UTF-8 sequence, or one byte that is not UTF-8);
//             tmAveCharWidth = tmMaxCharWidth = width.
// Geometry defaults to 2400 x 3150 pixels at 300 dpi with TC_SA_DOUBLE.
// The driver draws nothing: it records TextOut, TabbedTextOut and PatBlt,
// and expands no tabs itself. A document that ENDDOC ends with pages is
// delivered "to" the device's name, or to the file its DEVMODE named. A
// DEVMODE in landscape turns the page (HORZRES and VERTRES swap); its paper
// is only recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/driver.h"
#include "platform/kernel/kernel.h"

namespace testdrv {

struct Font {
  win::LOGFONT lf; // device pixels
  int type;        // RASTER_FONTTYPE / DEVICE_FONTTYPE bits
};

struct Config {
  int horzRes = 2400;
  int vertRes = 3150;
  int logPixelsX = 300;
  int logPixelsY = 300;
  int textCaps = win::TC_SA_DOUBLE;
  // Real fonts: the driver leaves metrics, measuring and the font list to
  // the core (fontconfig and FreeType), and still records the text it gets.
  bool coreMetrics = false;
  // The fonts EnumFonts reports, in this order, whatever face is asked for.
  std::vector<Font> fonts;
  bool failOpen = false;
  bool failStartDoc = false;
  // ENDDOC fails with this code (a submission the server refused); 0: never.
  int failEndDocCode = 0;
  // The page (from 1) whose end fails with endPageCode; 0 for none.
  int failEndPage = 0;
  int endPageCode = win::SP_ERROR;
  // How often a page end asks the abort query, and the code it hands over
  // at page spoolErrorPage (a spool that failed; 0: never).
  int queriesPerPage = 3;
  int spoolErrorPage = 0;
  int spoolErrorCode = win::SP_OUTOFDISK;
  // The DEVMODE fields setMode takes; a mode with any other is refused.
  win::DWORD modeFields = win::DM_ORIENTATION | win::DM_PAPERSIZE | win::DM_OUTPUT;
};

enum class CallKind {
  Open,
  Close,
  TextOut,
  TabbedTextOut,
  PatBlt,
  StartDoc,
  EndPage,
  EndDoc,
  AbortDoc,
  DeviceMode,
  SetMode
};

struct Call {
  explicit Call(CallKind k) : kind(k) {}
  CallKind kind;
  int x = 0, y = 0;              // TextOut, TabbedTextOut, PatBlt
  int width = 0, height = 0;     // PatBlt
  std::string text;              // the text drawn, the document name, the device name
  std::string port;              // Open, DeviceMode
  int count = 0;                 // bytes of text
  int tabOrigin = 0;             // TabbedTextOut
  int fontHeight = 0;            // lfHeight of the font drawn with
  std::string face;              // and its face name
  int fontWeight = 0;            // its lfWeight,
  bool fontItalic = false;       // lfItalic
  bool fontUnderline = false;    // and lfUnderline
  int page = 0;                  // EndPage: the page that ended (from 1)
  int result = 0;                // EndPage, StartDoc, EndDoc, SetMode
  win::DEVMODE mode{};           // SetMode (dmOutput is left null: text holds the file)
  std::vector<int> queryCodes;   // EndPage: codes handed to the abort query
  std::vector<int> queryAnswers; // and what it answered
};

} // namespace testdrv

extern "C" {
void TestDriverReset();
void TestDriverConfigure(const testdrv::Config *config);
int TestDriverCallCount();
const testdrv::Call *TestDriverCallAt(int index);
int TestDriverOpenDevices();
}

namespace testdrv {

// The controls of the loaded TEST.DRV (the module CreateDC uses).
struct Controls {
  decltype(&TestDriverReset) reset = nullptr;
  decltype(&TestDriverConfigure) configure = nullptr;
  decltype(&TestDriverCallCount) callCount = nullptr;
  decltype(&TestDriverCallAt) callAt = nullptr;
  decltype(&TestDriverOpenDevices) openDevices = nullptr;
};

inline std::string ModulePath() {
  char dir[1024] = {};
  win::GetSystemDirectory(dir, sizeof dir);
  return std::string(dir) + "/TEST.DRV";
}

inline const Controls &Driver() {
  static const Controls controls = [] {
    Controls c;
    win::HMODULE module = win::LoadLibrary(ModulePath().c_str());
    if (module) {
      c.reset = reinterpret_cast<decltype(c.reset)>(win::GetProcAddress(module, "TestDriverReset"));
      c.configure = reinterpret_cast<decltype(c.configure)>(
          win::GetProcAddress(module, "TestDriverConfigure"));
      c.callCount = reinterpret_cast<decltype(c.callCount)>(
          win::GetProcAddress(module, "TestDriverCallCount"));
      c.callAt =
          reinterpret_cast<decltype(c.callAt)>(win::GetProcAddress(module, "TestDriverCallAt"));
      c.openDevices = reinterpret_cast<decltype(c.openDevices)>(
          win::GetProcAddress(module, "TestDriverOpenDevices"));
    }
    return c;
  }();
  return controls;
}

inline bool Loaded() {
  return Driver().reset != nullptr;
}
// Back to the default configuration, and an empty record.
inline void Reset() {
  Driver().reset();
}
inline void Configure(const Config &config) {
  Driver().configure(&config);
}
// Every call since the last Reset or TakeCalls, in order.
inline std::vector<Call> Calls() {
  std::vector<Call> calls;
  for (int i = 0, n = Driver().callCount(); i < n; ++i) {
    calls.push_back(*Driver().callAt(i));
  }
  return calls;
}
inline std::vector<CallKind> Kinds() {
  std::vector<CallKind> kinds;
  for (const Call &c : Calls()) {
    kinds.push_back(c.kind);
  }
  return kinds;
}
// Devices opened and not yet closed.
inline int OpenDevices() {
  return Driver().openDevices();
}

} // namespace testdrv
