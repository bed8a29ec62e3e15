// The PDF printer's setup dialog: what OK saves, and an output folder that
// cannot be made keeps the dialog open with the reason.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <functional>

#include "tests/drivers/pdf_driver_fixture.h"

namespace drivertest {
namespace {

// A hidden dialog does not count, so a match means the setup is on screen now. The result is null
// when there is none, or when the named widget is no QDialog.
QDialog *FindDialog(const char *objectName) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == objectName && w->isVisible())
      return qobject_cast<QDialog *>(w);
  return nullptr;
}

// Picks the entry by its data and not by its label, so the wording can change. A failed ASSERT
// here leaves only this helper; the calling script goes on.
void Choose(QDialog *dialog, const char *combo, const QVariant &data) {
  auto *box = dialog->findChild<QComboBox *>(combo);
  ASSERT_NE(box, nullptr) << combo;
  const int index = box->findData(data);
  ASSERT_GE(index, 0) << combo;
  box->setCurrentIndex(index);
}

// click() runs the connected slots before it returns, so the caller can look at the dialog's state
// straight after.
void Press(QDialog *dialog, QDialogButtonBox::StandardButton which) {
  auto *buttons = dialog->findChild<QDialogButtonBox *>();
  ASSERT_NE(buttons, nullptr);
  ASSERT_NE(buttons->button(which), nullptr);
  buttons->button(which)->click();
}

// Runs DEVICEMODE of driver with script acting on the shown dialog.
void RunSetup(const char *driver, const char *device, const char *port,
              std::function<void()> script) {
  ASSERT_NE(CreateInstance(nullptr), 0u);
  char folder[1024];
  GetSystemDirectory(folder, sizeof folder);
  HMODULE module = LoadLibrary((std::string(folder) + "/" + driver + ".DRV").c_str());
  ASSERT_NE(module, 0u);
  auto deviceMode = reinterpret_cast<DEVICEMODEPROC>(GetProcAddress(module, "DEVICEMODE"));
  ASSERT_NE(deviceMode, nullptr);
  // Queued before the driver is called, because that call waits while the dialog is up: the
  // dialog's own event loop runs the script. The script has to close the dialog so that the call
  // returns.
  QTimer::singleShot(0, script);
  deviceMode(0, module, device, port);
}

std::string Key(const char *key) {
  char value[1024] = "";
  GetProfileString(kPdfSection, key, "", value, sizeof value);
  return value;
}

using PdfSetupDialog = PdfDriverTest;

TEST_F(PdfSetupDialog, OkSavesTheChoiceAndTheNextContextUsesIt) {
  const std::string folder = (root_ / "chosen").string();
  // Stays false if the driver returns without running the script, a case in which no ASSERT inside
  // the script could fail.
  bool shown = false;
  RunSetup("PDF", "PDF Printer", "PDF:", [&] {
    QDialog *dialog = FindDialog("PdfSetupDialog");
    ASSERT_NE(dialog, nullptr);
    shown = true;
    Choose(dialog, "paper", QString("Letter"));
    Choose(dialog, "orientation", true);
    Choose(dialog, "resolution", 600);
    dialog->findChild<QLineEdit *>("folder")->setText(QString::fromStdString(folder));
    Press(dialog, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(Key("paper"), "Letter");
  EXPECT_EQ(Key("orientation"), "landscape");
  EXPECT_EQ(Key("resolution"), "600");
  EXPECT_EQ(Key("folder"), folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // Landscape Letter less a quarter inch on each side: (11 - 0.5) * 600 = 6300 across and (8.5 -
  // 0.5) * 600 = 4800 down.
  const win::drv::Geometry g = geometry();
  EXPECT_EQ(g.horzRes, 6300);
  EXPECT_EQ(g.vertRes, 4800);
}

TEST_F(PdfSetupDialog, CancelSavesNothing) {
  setKey("paper", "A4");
  RunSetup("PDF", "PDF Printer", "PDF:", [&] {
    QDialog *dialog = FindDialog("PdfSetupDialog");
    ASSERT_NE(dialog, nullptr);
    Choose(dialog, "paper", QString("Legal"));
    Press(dialog, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(Key("paper"), "A4");
}

// A folder that cannot be made, or whose files' paths would not fit (here
// 5065 bytes), keeps the dialog open with the reason. Nothing is saved, and
// nothing of a folder too long is made: it is not cut to a shorter one.
TEST_F(PdfSetupDialog, FolderThatCannotBeUsedKeepsTheDialogOpen) {
  // A plain file in the place of a parent folder: "a-file/pdfs" cannot be made below it.
  std::ofstream(root_ / "a-file") << "not a folder";
  const std::string top = (root_ / "long").string();
  // The two slashes and the 250 d's make the 252 taken off. The d folder's name is short enough to
  // be made, so a partial attempt would leave top behind for the last check to find.
  const std::string tooLong =
      top + "/" + std::string(250, 'd') + "/" + std::string(5065 - top.size() - 252, 'e');
  ASSERT_EQ(tooLong.size(), 5065u);
  struct {
    std::string folder;
    std::string reason;
    std::string port;
  } cases[] = {
      {(root_ / "a-file" / "pdfs").string(), (root_ / "a-file" / "pdfs").string(), "PDF:"},
      {tooLong, "too long", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.reason);
    QString error, shown;
    bool stillOpen = false;
    RunSetup("PDF", "PDF Printer", c.port.c_str(), [&] {
      QDialog *dialog = FindDialog("PdfSetupDialog");
      ASSERT_NE(dialog, nullptr);
      auto *folder = dialog->findChild<QLineEdit *>("folder");
      // Read before setText replaces it: this is the folder the dialog loaded for the port.
      shown = folder->text();
      folder->setText(QString::fromStdString(c.folder));
      Press(dialog, QDialogButtonBox::Ok);
      // Both results are taken before Cancel, which closes the dialog and lets RunSetup return.
      stillOpen = dialog->isVisible();
      error = dialog->findChild<QLabel *>("error")->text();
      Press(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(error.contains(QString::fromStdString(c.reason))) << error.toStdString();
    EXPECT_EQ(Key("folder"), out_.string());
    EXPECT_EQ(shown.toStdString(), out_.string()) << "a missing port is the PDF: section's";
  }
  EXPECT_FALSE(std::filesystem::exists(top));
}

} // namespace
} // namespace drivertest
