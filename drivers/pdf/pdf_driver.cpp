// PDF.DRV: the built-in printer that writes each job as a PDF file into its
// output folder, or into the file its context was given.
#include <memory>
#include <string>

#include "drivers/common/document.h"
#include "drivers/pdf/deliver.h"
#include "drivers/pdf/pdf_settings.h"
#include "drivers/pdf/run_mode.h"
#include "platform/internal/errors.h"

struct win::drv::Device {
  std::string section;
  pdf::Settings settings;
  std::string output; // the context's own file ("-": standard output); empty: the folder
  Geometry geometry;
  DocumentSlot doc;
};

namespace win::drv::pdf {
namespace {

Device *Open(const char *device, const char *port) {
  // What a killed job of an earlier run left behind goes at the first use.
  RemoveStaleSpoolsOnce();
  auto dev = std::make_unique<Device>();
  dev->section = SectionOf(device ? device : "", port ? port : "");
  dev->settings = LoadSettings(dev->section);
  dev->geometry = MakeGeometry(SheetOf(dev->settings), dev->settings.dpi);
  return dev.release();
}

void Close(Device *dev) {
  std::unique_ptr<Device> owned(dev);
}

void GetGeometry(Device *dev, Geometry *out) {
  *out = dev->geometry;
}

int SetMode(Device *dev, const DEVMODE *mode) {
  if (!ApplyMode(*mode, dev->settings, dev->output))
    return 0;
  dev->geometry = MakeGeometry(SheetOf(dev->settings), dev->settings.dpi);
  return 1;
}

int StartDoc(Device *dev, const char *docName, AbortQuery query, void *context) {
  // A folder that cannot be made, or a file that cannot be written, fails
  // the job before any page is drawn.
  if (dev->output.empty() ? !EnsureFolder(OutputFolderOf(dev->settings))
                          : !CanDeliverTo(dev->output))
    return SP_ERROR;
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
  const std::filesystem::path folder = OutputFolderOf(dev->settings);
  return dev->doc.end([dev, &folder](const std::filesystem::path &spool, const Document &doc) {
    std::optional<std::string> written;
    if (!dev->output.empty())
      written = DeliverPdfTo(spool, dev->output);
    else if (std::optional<std::filesystem::path> file = DeliverPdf(spool, folder, doc.title()))
      written = file->string();
    if (!written)
      return SP_ERROR;
    dev->doc.deliveredTo(*written);
    return 1;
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
    .name = "PDF",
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
    .defaultQueue = nullptr,
};

} // namespace
} // namespace win::drv::pdf

extern "C" __attribute__((visibility("default"))) const win::drv::PrinterDriver *
GetPrinterDriver() {
  return &win::drv::pdf::kDriver;
}
