// DEVICEMODE of a CUPS printer: the destination's media, orientation and
// resolution, saved as the user's options for it.
#include <QApplication>

#include "drivers/common/setup_form.h"
#include "drivers/cups/destination_cache.h"
#include "drivers/cups/user_options.h"
#include "platform/gdi/driver.h"
#include "platform/internal/errors.h"

namespace win::drv::cups {
namespace {

void ShowSetup(HWND owner, const std::string &queue) {
  SetupForm form(owner, QObject::tr("%1 Setup").arg(QString::fromStdString(queue)),
                 "CupsSetupDialog");
  const std::optional<Destination> dest = CachedDestination(queue);
  if (!dest) {
    form.showError(QObject::tr("The print server does not answer: the settings of %1 cannot "
                               "be shown.")
                       .arg(QString::fromStdString(queue)));
    form.closeOnly();
    form.run([] { return true; });
    return;
  }

  QComboBox *media = form.addCombo(QObject::tr("&Paper:"));
  media->setObjectName("media");
  for (const Media &m : dest->supportedMedia)
    media->addItem(QString::fromStdString(m.label), QString::fromStdString(m.name));
  if (media->findData(QString::fromStdString(dest->media.name)) < 0)
    media->addItem(QString::fromStdString(dest->media.label),
                   QString::fromStdString(dest->media.name));
  SelectData(media, QString::fromStdString(dest->media.name));

  QComboBox *orientation = form.addCombo(QObject::tr("&Orientation:"));
  orientation->setObjectName("orientation");
  orientation->addItem(QObject::tr("Portrait"), false);
  orientation->addItem(QObject::tr("Landscape"), true);
  SelectData(orientation, dest->landscape);

  QComboBox *resolution = form.addCombo(QObject::tr("&Resolution:"));
  resolution->setObjectName("resolution");
  for (const int dpi : dest->supportedDpi)
    resolution->addItem(QObject::tr("%1 dpi").arg(dpi), dpi);
  SelectData(resolution, dest->dpi);

  const bool saved = form.run([&] {
    Choice choice;
    choice.media = media->currentData().toString().toStdString();
    choice.landscape = orientation->currentData().toBool();
    choice.dpi = resolution->currentData().toInt();
    std::string why;
    if (!SaveUserOptions(queue, choice, why)) {
      internal::Fail("DEVICEMODE", why);
      form.showError(QObject::tr("The settings of %1 cannot be saved: %2")
                         .arg(QString::fromStdString(queue), QString::fromStdString(why)));
      return false;
    }
    return true;
  });
  // The next printer context sees the new settings.
  if (saved)
    RefreshDestination(queue);
}

} // namespace
} // namespace win::drv::cups

extern "C" __attribute__((visibility("default"))) void
DEVICEMODE(win::HWND owner, win::HMODULE, const char *device, const char *) {
  if (!QApplication::instance()) {
    win::internal::Fail("DEVICEMODE", "no application to show the dialog in");
    return;
  }
  win::drv::cups::ShowSetup(owner, device ? device : "");
}
