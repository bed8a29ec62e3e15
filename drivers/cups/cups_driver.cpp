// CUPS.DRV: a printer context on a CUPS queue (the device name). Pages are
// spooled as PDF and submitted as one job at the end.
#include <memory>
#include <string>

#include "drivers/common/document.h"
#include "drivers/cups/default_queue.h"
#include "drivers/cups/destination_cache.h"
#include "drivers/cups/run_mode.h"
#include "drivers/cups/submit.h"
#include "platform/internal/errors.h"

struct win::drv::Device {
  cups::Destination dest;
  cups::JobOptions job;
  Geometry geometry;
  DocumentSlot doc;
};

namespace win::drv::cups {
namespace {

Device *Open(const char *device, const char *) {
  RemoveStaleSpoolsOnce();
  if (!device || !*device)
    return internal::Fail("CUPS", "no queue named"), nullptr;
  std::optional<Destination> dest = CachedDestination(device);
  if (!dest)
    return nullptr;
  auto dev = std::make_unique<Device>();
  dev->geometry = MakeGeometry(SheetOf(*dest), dest->dpi);
  dev->dest = std::move(*dest);
  return dev.release();
}

void Close(Device *dev) {
  std::unique_ptr<Device> owned(dev);
}

void GetGeometry(Device *dev, Geometry *out) {
  *out = dev->geometry;
}

int SetMode(Device *dev, const DEVMODE *mode) {
  if (!ApplyMode(*mode, dev->dest, dev->job))
    return 0;
  dev->geometry = MakeGeometry(SheetOf(dev->dest), dev->dest.dpi);
  return 1;
}

int StartDoc(Device *dev, const char *docName, AbortQuery query, void *context) {
  return dev->doc.start(dev->geometry, docName, query, context);
}

void DrawGlyphs(Device *dev, const GlyphRun *run) {
  dev->doc.drawGlyphs(*run);
}

void Fill(Device *dev, const FillRect *rect) {
  dev->doc.fillRect(*rect);
}

int EndPage(Device *dev) {
  return dev->doc.endPage();
}

int EndDoc(Device *dev) {
  return dev->doc.end([dev](const std::filesystem::path &spool, const Document &doc) {
    int jobId = 0;
    const int result = SubmitPdf(dev->dest, dev->job, spool, doc, &jobId);
    if (result > 0)
      dev->doc.deliveredTo("queue " + dev->dest.queue + ", job " + std::to_string(jobId));
    return result;
  });
}

void AbortDoc(Device *dev) {
  dev->doc.abort();
}

int Delivery(Device *dev, int *pages, char *where, int size) {
  return dev->doc.delivery(pages, where, size);
}

constexpr PrinterDriver kDriver = {
    .version = DRIVER_VERSION,
    .name = "CUPS",
    .open = Open,
    .close = Close,
    .geometry = GetGeometry,
    .enumFonts = nullptr,
    .textMetrics = nullptr,
    .measure = nullptr,
    .textOut = nullptr,
    .tabbedTextOut = nullptr,
    .patBlt = nullptr,
    .startDoc = StartDoc,
    .pageContext = nullptr,
    .endPage = EndPage,
    .endDoc = EndDoc,
    .abortDoc = AbortDoc,
    .delivery = Delivery,
    .drawGlyphs = DrawGlyphs,
    .fillRect = Fill,
    .setMode = SetMode,
    .defaultQueue = DefaultQueue,
};

} // namespace
} // namespace win::drv::cups

extern "C" __attribute__((visibility("default"))) const win::drv::PrinterDriver *
GetPrinterDriver() {
  return &win::drv::cups::kDriver;
}
