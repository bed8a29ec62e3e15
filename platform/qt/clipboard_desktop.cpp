// The desktop's clipboard back end: Qt's CLIPBOARD selection (never PRIMARY).
// On X11, Qt reads synchronously with a time-out of its own, gathers large
// texts that arrive in pieces (INCR), and reports changes from XFixes, also
// when the owner goes away.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/qt/clipboard_backend.h"

namespace win::internal {
namespace {

QClipboard *DesktopClipboard() {
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
    return nullptr;
  return QGuiApplication::clipboard();
}

const QMimeData *DesktopData() {
  QClipboard *clipboard = DesktopClipboard();
  return clipboard == nullptr ? nullptr : clipboard->mimeData(QClipboard::Clipboard);
}

// Plain text only (X11's UTF8_STRING and STRING arrive as text/plain).
// QMimeData::hasText would also take a file list for text.
bool OffersText(const QMimeData *data) {
  if (data == nullptr)
    return false;
  const QStringList formats = data->formats();
  return std::any_of(formats.begin(), formats.end(), [](const QString &format) {
    return format == QLatin1String("text/plain") || format.startsWith(QLatin1String("text/plain;"));
  });
}

class DesktopClipboardBackend final : public ClipboardBackend {
public:
  explicit DesktopClipboardBackend(ClipboardChangeReport changed) : changed_(std::move(changed)) {}
  ~DesktopClipboardBackend() override { QObject::disconnect(watch_); }

  bool HasText() override { return OffersText(DesktopData()); }

  // Read once per opening: the text is the clipboard's UTF-8 with its NUL.
  HGLOBAL TextBlock() override {
    if (block_ != 0)
      return block_;
    const QMimeData *data = DesktopData();
    if (data == nullptr) {
      Fail("GetClipboardData", "the desktop clipboard cannot be reached");
      return 0;
    }
    if (!OffersText(data))
      return 0;
    QByteArray utf8 = data->text().toUtf8();
    block_ = MakeClipboardBlock(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()) + 1));
    return block_;
  }

  // A reader that still holds a lock keeps its memory until it unlocks.
  void Closed() override {
    if (block_ != 0)
      GlobalFree(block_);
    block_ = 0;
  }

  void StartWatching() override {
    QClipboard *clipboard = DesktopClipboard();
    if (clipboard == nullptr || watch_)
      return;
    // dataChanged is the CLIPBOARD selection's signal; PRIMARY has its own.
    watch_ =
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [this] { changed_(); });
  }

private:
  ClipboardChangeReport changed_;
  QMetaObject::Connection watch_;
  HGLOBAL block_ = 0;
};

} // namespace

std::unique_ptr<ClipboardBackend> MakeDesktopClipboard(ClipboardChangeReport changed) {
  return std::make_unique<DesktopClipboardBackend>(std::move(changed));
}

} // namespace win::internal
