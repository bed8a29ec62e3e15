// The CUPS printer's setup dialog: choices become the user's lpoptions for
// the queue; with no server the dialog says so and saves nothing.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <functional>

#include "platform/testing/seams.h"
#include "tests/drivers/pdf_driver_fixture.h"
#include "tests/support/test_env.h"

namespace drivertest {
namespace {

using ::testing::HasSubstr;

// The driver creates the dialog inside DEVICEMODE and hands out no pointer, so it is searched for
// by object name among the visible top-level windows. Null when none shows.
QDialog *ShownCupsDialog() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == "CupsSetupDialog" && w->isVisible())
      return qobject_cast<QDialog *>(w);
  return nullptr;
}

// Runs script on the open dialog. The call to DEVICEMODE returns only when the dialog closes, so
// script has to end by clicking a button that closes it.
void RunCupsSetup(const std::string &queue, std::function<void(QDialog *)> script) {
  ASSERT_NE(CreateInstance(nullptr), 0u);
  ASSERT_TRUE(win::test::StartBackEnd());
  char folder[1024];
  GetSystemDirectory(folder, sizeof folder);
  HMODULE module = LoadLibrary((std::string(folder) + "/CUPS.DRV").c_str());
  ASSERT_NE(module, 0u);
  auto deviceMode = reinterpret_cast<DEVICEMODEPROC>(GetProcAddress(module, "DEVICEMODE"));
  ASSERT_NE(deviceMode, nullptr);
  bool shown = false;
  // Queued before the dialog exists, the timer fires once the dialog's own event loop runs. A
  // failed ASSERT leaves just this lambda, so shown stays false and the check after the call
  // reports it.
  QTimer::singleShot(0, [&] {
    QDialog *dialog = ShownCupsDialog();
    ASSERT_NE(dialog, nullptr);
    shown = true;
    script(dialog);
  });
  deviceMode(0, module, queue.c_str(), "CUPS:");
  EXPECT_TRUE(shown);
}

// The queue is made by addQueue and not in SetUp, because the test without a server must run where
// none is available.
class CupsSetupDialog : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = std::filesystem::temp_directory_path() / "korvanel-cups-setup.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // The dialog saves the user's options under HOME, so they land in the temporary folder.
    setenv("HOME", root_.c_str(), 1);
  }
  void TearDown() override {
    if (!queue_.empty())
      Shell("lpadmin -x " + queue_ + " 2>/dev/null");
    std::filesystem::remove_all(root_);
  }
  void addQueue() {
    const char *ppd = std::getenv("KORVANEL_CUPS_PPD");
    if (!std::getenv("CUPS_SERVER") || !ppd || !std::getenv("KORVANEL_CUPSD_DIR"))
      CANNOT_RUN_HERE("no private print server (start one with scripts/cupsd.sh)");
    queue_ = "korvanel-setup-" + std::to_string(getpid());
    // These tests print nothing, so the queue's output goes to /dev/null.
    Shell("lpadmin -p " + queue_ + " -E -v file:/dev/null -P " + Quoted(ppd) + " 2>/dev/null");
  }

  std::filesystem::path root_;
  std::string queue_;
};

TEST_F(CupsSetupDialog, OkSavesTheChoiceAsUserOptions) {
  addQueue();
  // A skip or a fatal failure inside addQueue returns from that helper alone, so the test has to
  // stop itself.
  if (IsSkipped() || HasFatalFailure())
    return;
  RunCupsSetup(queue_, [](QDialog *dialog) {
    auto *media = dialog->findChild<QComboBox *>("media");
    ASSERT_NE(media, nullptr);
    // findData matches the value behind an item, not the text shown, and gives -1 when the queue
    // lacks it.
    const int a4 = media->findData(QString("iso_a4_210x297mm"));
    ASSERT_GE(a4, 0) << "the queue offers A4";
    media->setCurrentIndex(a4);
    auto *orientation = dialog->findChild<QComboBox *>("orientation");
    // The item whose data is true is landscape, saved as orientation-requested=4.
    orientation->setCurrentIndex(orientation->findData(true));
    auto *resolution = dialog->findChild<QComboBox *>("resolution");
    const int dpi300 = resolution->findData(300);
    ASSERT_GE(dpi300, 0) << "the queue offers 300 dpi";
    resolution->setCurrentIndex(dpi300);
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
  });
  // The lpoptions tool reads the choices back, so the check does not rest on the driver's own
  // reading.
  const std::string options = Shell("lpoptions -p " + queue_ + " 2>&1");
  EXPECT_THAT(options, HasSubstr("media=iso_a4_210x297mm"));
  EXPECT_THAT(options, HasSubstr("orientation-requested=4"));
  EXPECT_THAT(options, HasSubstr("printer-resolution=300dpi"));
  // The next context has the new page at once.
  const win::drv::PrinterDriver *driver = LoadDriver("CUPS");
  win::drv::Device *dev = driver->open(queue_.c_str(), "CUPS:");
  ASSERT_NE(dev, nullptr);
  win::drv::Geometry g{};
  driver->geometry(dev, &g);
  driver->close(dev);
  EXPECT_EQ(g.logPixelsX, 300);
  // 841.9 points is A4's long side, so the width proves paper and orientation together.
  EXPECT_NEAR(g.paperWidthPt, 841.9, 0.5);
}

// The dialog as it shows: as wide as its whole title (which the window
// manager would cut to "korvan... Setup") and each choice in its box, and
// the media by name, as CUPS names them for people.
void ExpectItFits(QDialog *dialog) {
  // A title 200 pixels wide asks for a dialog of at least 300.
  const QFontMetrics title(dialog->font());
  EXPECT_GE(dialog->width(), title.horizontalAdvance(dialog->windowTitle()) + 100)
      << dialog->windowTitle().toStdString() << " in " << dialog->width() << " pixels";
  for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
    // Every item is measured, not just the current one, as any of them may be chosen later.
    for (int i = 0; i < combo->count(); ++i)
      EXPECT_GE(combo->width(), combo->fontMetrics().horizontalAdvance(combo->itemText(i)) + 20)
          << combo->itemText(i).toStdString();
  }
}

TEST_F(CupsSetupDialog, FitsItsTitleAndNamesTheMedia) {
  addQueue();
  if (IsSkipped() || HasFatalFailure())
    return;
  QStringList media;
  RunCupsSetup(queue_, [&](QDialog *dialog) {
    ExpectItFits(dialog);
    auto *combo = dialog->findChild<QComboBox *>("media");
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->count(); ++i)
      media << combo->itemText(i);
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
  });
  // Sorted, so the order in which the queue lists its media does not matter.
  media.sort();
  EXPECT_EQ(media.join(", ").toStdString(), "A4, US Legal, US Letter");
}

TEST_F(CupsSetupDialog, NoServerIsReportedInTheDialog) {
  // No socket is ever made at this path. It is set before the driver is loaded, as libcups reads
  // the variable once.
  setenv("CUPS_SERVER", (root_ / "no-server.sock").c_str(), 1);
  QString error;
  RunCupsSetup("korvanel-test", [&](QDialog *dialog) {
    // The text is copied out while the dialog still exists, for the check after it has closed.
    error = dialog->findChild<QLabel *>("error")->text();
    EXPECT_EQ(dialog->findChild<QComboBox *>("media"), nullptr);
    ExpectItFits(dialog);
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close)->click();
  });
  EXPECT_TRUE(error.contains("does not answer")) << error.toStdString();
}

} // namespace
} // namespace drivertest
