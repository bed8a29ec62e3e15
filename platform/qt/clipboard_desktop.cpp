// The desktop's clipboard back end: Qt's CLIPBOARD selection (never PRIMARY).
// On X11, Qt reads synchronously with a time-out of its own, gathers large
// texts that arrive in pieces (INCR), and reports changes from XFixes, also
// when the owner goes away.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/internal/errors.h"
#include "platform/qt/clipboard_backend.h"

namespace win::internal {
namespace {

QClipboard *DesktopClipboard() {
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
    return nullptr;
  return QGuiApplication::clipboard();
}

class DesktopClipboardBackend final : public ClipboardBackend {
public:
  explicit DesktopClipboardBackend(ClipboardChangeReport changed) : changed_(std::move(changed)) {}
  ~DesktopClipboardBackend() override { QObject::disconnect(watch_); }

  bool HasText() override {
    const QMimeData *data = Data();
    return data != nullptr && data->hasText();
  }

  std::optional<std::string> TextBlock() override {
    const QMimeData *data = Data();
    if (data == nullptr) {
      Fail("GetClipboardData", "the desktop clipboard cannot be reached");
      return std::nullopt;
    }
    if (!data->hasText())
      return std::nullopt;
    const QByteArray utf8 = data->text().toUtf8();
    std::string block(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    block.push_back('\0');
    return block;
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
  static const QMimeData *Data() {
    QClipboard *clipboard = DesktopClipboard();
    return clipboard == nullptr ? nullptr : clipboard->mimeData(QClipboard::Clipboard);
  }

  ClipboardChangeReport changed_;
  QMetaObject::Connection watch_;
};

} // namespace

std::unique_ptr<ClipboardBackend> MakeDesktopClipboard(ClipboardChangeReport changed) {
  return std::make_unique<DesktopClipboardBackend>(std::move(changed));
}

} // namespace win::internal
