// TEST.DRV: the driver table. It measures and records; it draws nothing.
#include <algorithm>
#include <memory>
#include <string>

#include "drivers/test/recorder.h"
#include "platform/kernel/charset.h"

namespace win::drv {

// State of one open context. StartDoc sets inDoc and page, EndPage advances page, and EndDoc turns
// it into delivered, which Delivery reports.
struct Device {
  std::string name;
  std::string port;
  bool landscape = false; // the context's DEVMODE turned the page
  std::string output;     // the file its DEVMODE named
  bool inDoc = false;
  int page = 0;      // the page in progress, from 1
  int delivered = 0; // pages of the last document that ENDDOC delivered
  AbortQuery query = nullptr;
  void *queryContext = nullptr;
};

} // namespace win::drv

namespace {

using testdrv::Call;
using testdrv::CallKind;
using win::drv::Device;

// A refused open is recorded too, with result 0, but not counted, because no Close will follow for
// it.
Device *Open(const char *device, const char *port) {
  const bool refused = testdrv::CurrentConfig().failOpen;
  Call call(CallKind::Open);
  call.text = device;
  call.port = port;
  call.result = refused ? 0 : 1;
  testdrv::Record(call);
  if (refused) {
    return nullptr;
  }
  testdrv::CountOpen(1);
  // The context owns the device from here until close.
  auto dev = std::make_unique<Device>();
  dev->name = device;
  dev->port = port;
  return dev.release();
}

void Close(Device *dev) {
  testdrv::Record(Call(CallKind::Close));
  testdrv::CountOpen(-1);
  // Takes back the ownership that Open released; the device is deleted on return.
  std::unique_ptr<Device> owned(dev);
}

// Landscape swaps the resolutions along with the extents, so the paper keeps its physical size.
// The defaults give 2400 * 72 / 300 = 576 by 756 points, and 756 by 576 in landscape.
void Geometry(Device *dev, win::drv::Geometry *out) {
  const testdrv::Config &c = testdrv::CurrentConfig();
  *out = {};
  out->horzRes = dev->landscape ? c.vertRes : c.horzRes;
  out->vertRes = dev->landscape ? c.horzRes : c.vertRes;
  out->logPixelsX = dev->landscape ? c.logPixelsY : c.logPixelsX;
  out->logPixelsY = dev->landscape ? c.logPixelsX : c.logPixelsY;
  out->textCaps = c.textCaps;
  out->paperWidthPt = out->horzRes * 72.0 / out->logPixelsX;
  out->paperHeightPt = out->vertRes * 72.0 / out->logPixelsY;
}

int SetMode(Device *dev, const win::DEVMODE *mode) {
  Call call(CallKind::SetMode);
  call.mode = *mode;
  // The pointer belongs to the caller and may not outlive the call, so the record keeps a copy of
  // the file name in text instead.
  call.mode.dmOutput = nullptr;
  if ((mode->dmFields & win::DM_OUTPUT) && mode->dmOutput)
    call.text = mode->dmOutput;
  // One field outside modeFields refuses the whole mode: if only DM_ORIENTATION is taken, a mode
  // with orientation and paper gives 0 and the page is not turned.
  call.result = (mode->dmFields & ~testdrv::CurrentConfig().modeFields) ? 0 : 1;
  testdrv::Record(call);
  if (call.result > 0) {
    if (mode->dmFields & win::DM_ORIENTATION)
      dev->landscape = mode->dmOrientation == win::DMORIENT_LANDSCAPE;
    // A null dmOutput with its bit set leaves text empty, which clears an earlier file.
    if (mode->dmFields & win::DM_OUTPUT)
      dev->output = call.text;
  }
  return call.result;
}

// Returns the callback's last answer, or 1 when there are no fonts; an answer of 0 stops the list.
// The info passed lives only for that one callback.
int EnumFonts(Device *, const char *, win::drv::FontCallback cb, void *context) {
  int last = 1;
  for (const testdrv::Font &font : testdrv::CurrentConfig().fonts) {
    const win::drv::FontInfo info{font.lf, testdrv::Metrics(font.lf), font.type};
    last = cb(&info, context);
    if (last == 0) {
      break;
    }
  }
  return last;
}

void TextMetrics(Device *, const win::LOGFONT *lf, win::TEXTMETRIC *out) {
  *out = testdrv::Metrics(*lf);
}

// Writes running totals, one per byte, so widths needs count entries. The bytes of one character
// share its total: at width 15, "a" followed by a two-byte character gives 15, 30, 30.
void Measure(Device *, const win::LOGFONT *lf, const char *text, int count, int *widths) {
  const int width = testdrv::Metrics(*lf).tmAveCharWidth;
  const std::string_view s(text, static_cast<std::size_t>(count));
  int total = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    const int length = win::charset::Decode(s, pos).length;
    total += width;
    for (int i = 0; i < length; ++i) {
      widths[pos + i] = total;
    }
    pos += length;
  }
}

// Copies exactly count bytes, so text needs no terminator and the record does not depend on the
// caller's buffers.
Call TextCall(CallKind kind, const win::LOGFONT *lf, int x, int y, const char *text, int count) {
  Call call(kind);
  call.x = x;
  call.y = y;
  call.text.assign(text, static_cast<std::size_t>(count));
  call.count = count;
  call.fontHeight = lf->lfHeight;
  call.face = lf->lfFaceName;
  call.fontWeight = lf->lfWeight;
  call.fontItalic = lf->lfItalic != 0;
  call.fontUnderline = lf->lfUnderline != 0;
  return call;
}

void TextOut(Device *, const win::LOGFONT *lf, int x, int y, const char *text, int count) {
  testdrv::Record(TextCall(CallKind::TextOut, lf, x, y, text, count));
}

int TabbedTextOut(Device *, const win::LOGFONT *lf, int x, int y, const char *text, int count,
                  int tabOrigin) {
  Call call = TextCall(CallKind::TabbedTextOut, lf, x, y, text, count);
  call.tabOrigin = tabOrigin;
  testdrv::Record(call);
  return 1;
}

void PatBlt(Device *, int x, int y, int width, int height) {
  Call call(CallKind::PatBlt);
  call.x = x;
  call.y = y;
  call.width = width;
  call.height = height;
  testdrv::Record(call);
}

int StartDoc(Device *dev, const char *name, win::drv::AbortQuery query, void *context) {
  const int result = testdrv::CurrentConfig().failStartDoc ? win::SP_ERROR : 1;
  Call call(CallKind::StartDoc);
  call.text = name;
  call.result = result;
  testdrv::Record(call);
  // Cleared even when the start fails, so Delivery no longer reports the previous document.
  dev->delivered = 0;
  if (result > 0) {
    dev->inDoc = true;
    dev->page = 1;
    dev->query = query;
    dev->queryContext = context;
  }
  return result;
}

int EndPage(Device *dev) {
  const testdrv::Config &c = testdrv::CurrentConfig();
  Call call(CallKind::EndPage);
  call.page = dev->page;
  call.result = 1;
  // Outside a document the abort query is not asked; the failed call is still recorded.
  if (!dev->inDoc) {
    call.result = win::SP_ERROR;
    testdrv::Record(call);
    return call.result;
  }
  // Asked several times, as a banding driver asks between its bands.
  for (int i = 0; i < c.queriesPerPage; ++i) {
    // Only the first question of the page carries the error. With three queries and spoolErrorPage
    // 2, page 2 hands over spoolErrorCode, 0, 0.
    const int code = (c.spoolErrorPage == dev->page && i == 0) ? c.spoolErrorCode : 0;
    // Without an abort query the answer counts as 1, to go on.
    const int answer = dev->query ? dev->query(dev->queryContext, code) : 1;
    call.queryCodes.push_back(code);
    call.queryAnswers.push_back(answer);
    if (answer == 0) {
      call.result = win::SP_APPABORT;
      break;
    }
  }
  // An abort by the query takes precedence over a configured failure. Pages count from 1, so
  // failEndPage 0 matches none.
  if (call.result > 0 && c.failEndPage == dev->page) {
    call.result = c.endPageCode;
  }
  if (call.result > 0) {
    ++dev->page;
  } else {
    dev->inDoc = false; // the job is cancelled
  }
  // Recorded last, with result and answers complete; call.page was taken before the increment and
  // names the page that ended.
  testdrv::Record(call);
  return call.result;
}

int EndDoc(Device *dev) {
  Call call(CallKind::EndDoc);
  call.page = dev->page;
  call.result = dev->inDoc ? 1 : win::SP_ERROR;
  if (call.result > 0 && testdrv::CurrentConfig().failEndDocCode != 0)
    call.result = testdrv::CurrentConfig().failEndDocCode;
  // page is the one in progress, so after two ended pages it is 3 and 2 are delivered. A document
  // without an ended page delivers 0.
  dev->delivered = call.result > 0 ? dev->page - 1 : 0;
  dev->inDoc = false;
  testdrv::Record(call);
  return call.result;
}

void AbortDoc(Device *dev) {
  dev->inDoc = false;
  dev->delivered = 0;
  testdrv::Record(Call(CallKind::AbortDoc));
}

// On 0, pages and where are left untouched. A name that is too long is cut to fit: with size 8,
// seven bytes and the terminator are written.
int Delivery(Device *dev, int *pages, char *where, int size) {
  if (dev->delivered <= 0 || size <= 0)
    return 0;
  *pages = dev->delivered;
  const std::string &to = dev->output.empty() ? dev->name : dev->output;
  const std::size_t n = std::min(to.size(), static_cast<std::size_t>(size - 1));
  to.copy(where, n);
  where[n] = '\0';
  return 1;
}

// Not const: Config::coreMetrics takes the text slots out.
win::drv::PrinterDriver gDriver = {
    win::drv::DRIVER_VERSION,
    "TEST",
    Open,
    Close,
    Geometry,
    EnumFonts,
    TextMetrics,
    Measure,
    TextOut,
    TabbedTextOut,
    PatBlt,
    StartDoc,
    nullptr, // pageContext: it draws nothing
    EndPage,
    EndDoc,
    AbortDoc,
    Delivery,
    nullptr, // drawGlyphs: it records text through textOut
    nullptr, // fillRect
    SetMode,
    nullptr, // defaultQueue
};

} // namespace

namespace testdrv {

// Switches the three slots together, so metrics, widths and font list come from the same source.
// GetPrinterDriver hands out this same table, so holders of its pointer see the change.
void ApplyTextSlots(bool coreMetrics) {
  gDriver.textMetrics = coreMetrics ? nullptr : TextMetrics;
  gDriver.measure = coreMetrics ? nullptr : Measure;
  gDriver.enumFonts = coreMetrics ? nullptr : EnumFonts;
}

} // namespace testdrv

extern "C" {

__attribute__((visibility("default"))) const win::drv::PrinterDriver *GetPrinterDriver() {
  return &gDriver;
}

// Shows no dialog, only records the call. Null names become empty, as a std::string cannot be
// assigned from null.
__attribute__((visibility("default"))) void DEVICEMODE(win::HWND, win::HMODULE, const char *device,
                                                       const char *port) {
  Call call(CallKind::DeviceMode);
  call.text = device ? device : "";
  call.port = port ? port : "";
  testdrv::Record(call);
}
}
