// DEVICEMODE of the PDF printer: paper, orientation, resolution and the
// output folder, kept in its section of system.ini.
#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "drivers/common/paper.h"
#include "drivers/common/setup_form.h"
#include "drivers/pdf/deliver.h"
#include "drivers/pdf/pdf_settings.h"
#include "platform/gdi/driver.h"
#include "platform/internal/errors.h"

namespace win::drv::pdf {
namespace {

constexpr int kResolutions[] = {150, 300, 600, 1200};

// Builds the folder row and returns only its edit, which ShowSetup fills and reads. The row is a
// child of the form's dialog, so Qt deletes it and its widgets with the dialog.
QLineEdit *AddFolderRow(SetupForm &form) {
  auto *row = new QWidget(&form.dialog());
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *edit = new QLineEdit(row);
  edit->setObjectName("folder");
  edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 36);
  auto *browse = new QPushButton(QObject::tr("&Browse..."), row);
  layout->addWidget(edit);
  layout->addWidget(browse);
  form.form().addRow(QObject::tr("Save PDFs &in:"), row);
  // The lambda holds form by reference, so form must outlive the button. With edit as the context
  // object, the connection ends when edit is destroyed.
  QObject::connect(browse, &QPushButton::clicked, edit, [edit, &form] {
    // Window-modal and asynchronous: no nested event loop of Qt's own.
    auto *chooser =
        new QFileDialog(&form.dialog(), QObject::tr("Folder for PDF files"),
                        edit->text().isEmpty() ? edit->placeholderText() : edit->text());
    chooser->setFileMode(QFileDialog::Directory);
    chooser->setOption(QFileDialog::ShowDirsOnly);
    // open() returns at once and no pointer to the chooser is kept, so it has to delete itself
    // when closed.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(chooser, &QFileDialog::fileSelected, edit, &QLineEdit::setText);
    chooser->open();
  });
  return edit;
}

// Fills the form from the section, then lets the callback given to run() check and save a fresh
// Settings. The section string is built once, so loading and saving use the same one.
void ShowSetup(HWND owner, const char *device, const char *port) {
  const std::string section = SectionOf(device, port);
  Settings settings = LoadSettings(section);
  SetupForm form(owner, QObject::tr("%1 Setup").arg(QString::fromUtf8(device)), "PdfSetupDialog");

  QComboBox *paper = form.addCombo(QObject::tr("&Paper:"));
  paper->setObjectName("paper");
  // This entry carries an empty string as its data, the value by which Settings::paper means the
  // system paper.
  paper->addItem(QObject::tr("System paper (%1)").arg(QString::fromStdString(SystemPaper().name)),
                 QString());
  for (const Paper &p : KnownPapers())
    paper->addItem(QString::fromStdString(p.name), QString::fromStdString(p.name));
  SelectData(paper, QString::fromStdString(settings.paper));

  QComboBox *orientation = form.addCombo(QObject::tr("&Orientation:"));
  orientation->setObjectName("orientation");
  orientation->addItem(QObject::tr("Portrait"), false);
  orientation->addItem(QObject::tr("Landscape"), true);
  SelectData(orientation, settings.landscape);

  QComboBox *resolution = form.addCombo(QObject::tr("&Resolution:"));
  resolution->setObjectName("resolution");
  for (const int dpi : kResolutions)
    resolution->addItem(QObject::tr("%1 dpi").arg(dpi), dpi);
  // A stored resolution outside the list, say 720, gets an entry of its own at the end. Without
  // it, there would be no entry to select, and saving the dialog could change the value.
  if (resolution->findData(settings.dpi) < 0)
    resolution->addItem(QObject::tr("%1 dpi").arg(settings.dpi), settings.dpi);
  SelectData(resolution, settings.dpi);

  QLineEdit *folder = AddFolderRow(form);
  // The default folder is shown only as a placeholder. The text itself stays empty, so the default
  // is not written as if the user had chosen it.
  folder->setPlaceholderText(QString::fromStdString(OutputFolderOf(Settings{}).string()));
  folder->setText(QString::fromStdString(settings.folder));

  form.run([&] {
    Settings chosen;
    chosen.paper = paper->currentData().toString().toStdString();
    chosen.landscape = orientation->currentData().toBool();
    chosen.dpi = resolution->currentData().toInt();
    chosen.folder = folder->text().trimmed().toStdString();
    // The checks use the resolved folder, but SaveSettings gets the text as typed, so "~" or a
    // relative folder stays that way in the section.
    const std::filesystem::path target = OutputFolderOf(chosen);
    // The length is tested before EnsureFolder, so a folder that is too long never reaches it.
    if (!FolderFits(target)) {
      form.showError(QObject::tr("The folder name is too long: %1 bytes, where a folder for PDF "
                                 "files may have at most %2.")
                         .arg(target.native().size())
                         .arg(MaxFolderBytes()));
      return false;
    }
    std::string why;
    if (!EnsureFolder(target, &why)) {
      form.showError(
          QObject::tr("Cannot use the folder %1: %2.")
              .arg(QString::fromStdString(target.string()), QString::fromStdString(why)));
      return false;
    }
    // Saved last, once the folder has passed both checks; a failure up to here leaves the section
    // as it was.
    if (!SaveSettings(section, chosen)) {
      form.showError(QObject::tr("Cannot save the settings in system.ini."));
      return false;
    }
    return true;
  });
}

} // namespace
} // namespace win::drv::pdf

extern "C" __attribute__((visibility("default"))) void
DEVICEMODE(win::HWND owner, win::HMODULE, const char *device, const char *port) {
  // Qt widgets need an existing QApplication, so without one the call is recorded as failed and no
  // dialog is built.
  if (!QApplication::instance()) {
    win::internal::Fail("DEVICEMODE", "no application to show the dialog in");
    return;
  }
  // SectionOf takes string_views, which must not be built from a null pointer, so null becomes an
  // empty string.
  win::drv::pdf::ShowSetup(owner, device ? device : "", port ? port : "");
}
