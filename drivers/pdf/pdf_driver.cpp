// PDF.DRV: the built-in printer that writes each job as a PDF file into its
// output folder.
#include <memory>
#include <string>

#include "drivers/common/document.h"
#include "drivers/pdf/deliver.h"
#include "drivers/pdf/pdf_settings.h"
#include "platform/internal/errors.h"

struct win::drv::Device {
  std::string section;
  pdf::Settings settings;
  Geometry geometry;
  std::unique_ptr<Document> doc;
};

namespace win::drv::pdf {
namespace {

Device *Open(const char *device, const char *port) {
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

int StartDoc(Device *dev, const char *docName, AbortQuery query, void *context) {
  if (dev->doc)
    return internal::Fail("STARTDOC", "a document is already open on this printer"), SP_ERROR;
  // A folder that cannot be made fails the job before any page is drawn.
  if (!EnsureFolder(OutputFolderOf(dev->settings)))
    return SP_ERROR;
  dev->doc = Document::Start(dev->geometry, docName ? docName : "", query, context);
  return dev->doc ? 1 : SP_ERROR;
}

cairo_t *PageContext(Device *dev) {
  return dev->doc ? dev->doc->pageContext() : nullptr;
}

int EndPage(Device *dev) {
  if (!dev->doc)
    return internal::Fail("NEWFRAME", "no document is open"), SP_ERROR;
  return dev->doc->endPage();
}

int EndDoc(Device *dev) {
  if (!dev->doc)
    return internal::Fail("ENDDOC", "no document is open"), SP_ERROR;
  const std::filesystem::path folder = OutputFolderOf(dev->settings);
  const int result =
      dev->doc->end([&folder](const std::filesystem::path &spool, const Document &doc) {
        return DeliverPdf(spool, folder, doc.title()) ? 1 : SP_ERROR;
      });
  dev->doc.reset();
  return result;
}

void AbortDoc(Device *dev) {
  dev->doc.reset();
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
    .pageContext = PageContext,
    .endPage = EndPage,
    .endDoc = EndDoc,
    .abortDoc = AbortDoc,
};

} // namespace
} // namespace win::drv::pdf

extern "C" __attribute__((visibility("default"))) const win::drv::PrinterDriver *
GetPrinterDriver() {
  return &win::drv::pdf::kDriver;
}
