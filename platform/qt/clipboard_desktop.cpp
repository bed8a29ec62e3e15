// The desktop's clipboard back end: Qt's CLIPBOARD selection (never PRIMARY).
// On X11, Qt reads synchronously with a time-out of its own and gathers
// large texts that arrive in pieces (INCR): that serves Paste and the read
// made on joining the viewer chain. The X11 copy watch reports each new copy
// with its stamp and, while someone captures, reads it itself as it is made.
// Elsewhere (Wayland) the desktop tells only the focused window of a copy,
// and tells it again at each focus-in: a copy is named there by what it
// holds.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <functional>
#include <string>

#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/qt/clipboard_x11_watch.h"
#include "platform/user/backend_clipboard.h"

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

bool OnX11() {
  return qGuiApp != nullptr && qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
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

// A copy named by its formats and its text, where the desktop gives no
// better name: the same selection offered again gets the same stamp.
ClipboardStamp StampOfContent(const QMimeData *data) {
  if (data == nullptr)
    return UNKNOWN_COPY;
  std::string content = data->formats().join(QLatin1Char('\n')).toStdString();
  content.push_back('\0');
  if (OffersText(data))
    content += data->text().toStdString();
  const ClipboardStamp stamp = std::hash<std::string>{}(content);
  return stamp == UNKNOWN_COPY ? 1 : stamp;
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
    block_ =
        MakeTextBlock(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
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
    if (clipboard == nullptr || watching_)
      return;
    watching_ = true;
    if (OnX11()) {
      x11_ = WatchX11Copies(changed_);
      if (x11_)
        return;
    }
    // dataChanged is the CLIPBOARD selection's signal; PRIMARY has its own.
    const bool named = !OnX11();
    watch_ = QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [this, named] {
      changed_(named ? StampOfContent(DesktopData()) : UNKNOWN_COPY, nullptr);
    });
  }

  bool StillCurrent(ClipboardStamp copy) override { return !x11_ || x11_->StillCurrent(copy); }

  void ReadEachCopy(bool on) override {
    if (x11_)
      x11_->ReadEachCopy(on);
  }

  // Qt's own X11 changes come from XFixes too: without the watch, there
  // would be none from other programs either.
  bool HearsEveryCopy() override { return x11_ != nullptr; }

private:
  ClipboardChangeReport changed_;
  bool watching_ = false;
  std::unique_ptr<X11CopyWatch> x11_;
  QMetaObject::Connection watch_;
  HGLOBAL block_ = 0;
};

} // namespace

std::unique_ptr<ClipboardBackend> MakeDesktopClipboard(ClipboardChangeReport changed) {
  return std::make_unique<DesktopClipboardBackend>(std::move(changed));
}

} // namespace win::internal
