// The X11 copy watch. A copy's owner may be gone before its change is read,
// and a read then gets a later copy's text. Owner windows alone cannot tell
// copies apart: a program that starts after another has quit often gets
// the same window id. The time each owner took the selection can.
//
// The watch has a connection of its own because a check must see every
// change that the server made before it: a round trip on this connection
// brings all of them into its queue, where the watch reads them at once.
// On Qt's connection they would wait for Qt's event loop.
#include <QSocketNotifier>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include "platform/internal/errors.h"
#include "platform/qt/clipboard_x11_watch.h"

namespace win::internal {
namespace {

struct FreeReply {
  void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

constexpr uint32_t CHANGES_WATCHED = XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                     XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                     XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE;

// A copy's stamp: the owner (none once it has gone) and the time it took
// the selection. Never UNKNOWN_COPY.
ClipboardStamp StampOf(xcb_window_t owner, xcb_timestamp_t taken) {
  const ClipboardStamp stamp = (static_cast<ClipboardStamp>(owner) << 32) | taken;
  return stamp == UNKNOWN_COPY ? 1 : stamp;
}

class Watch final : public X11CopyWatch {
public:
  explicit Watch(ClipboardChangeReport report) : report_(std::move(report)) {}
  ~Watch() override {
    notifier_.reset();
    if (connection_ != nullptr)
      xcb_disconnect(connection_);
  }

  bool Open() {
    connection_ = xcb_connect(nullptr, &screenNumber_);
    if (xcb_connection_has_error(connection_))
      return Fail("SetClipboardViewer", "cannot open a connection to the X display");
    const xcb_query_extension_reply_t *xfixes = xcb_get_extension_data(connection_, &xcb_xfixes_id);
    if (xfixes == nullptr || !xfixes->present)
      return Fail("SetClipboardViewer", "the X display has no XFixes extension");
    notifyEvent_ = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    Reply<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
        connection_, xcb_xfixes_query_version(connection_, 1, 0), nullptr));
    Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, 9, "CLIPBOARD"), nullptr));
    const xcb_window_t root = Root();
    if (!version || !atom || root == XCB_NONE)
      return Fail("SetClipboardViewer", "the X display cannot watch the clipboard");
    clipboard_ = atom->atom;
    xcb_xfixes_select_selection_input(connection_, root, clipboard_, CHANGES_WATCHED);
    Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr));
    if (!owner)
      return Fail("SetClipboardViewer", "the X display cannot watch the clipboard");
    // The copy made before we watched: its time is not known, only its owner.
    current_ = StampOf(owner->owner, 0);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                  QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadEvents(); });
    ReadEvents();
    return true;
  }

  bool StillCurrent(ClipboardStamp copy) override {
    if (!Synchronise())
      return false;
    return copy == current_;
  }

private:
  xcb_window_t Root() const {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens))
      if (i == screenNumber_)
        return screens.data->root;
    return XCB_NONE;
  }

  // After this round trip, every change that the server made before it is
  // in the connection's queue; they are taken from there.
  bool Synchronise() {
    if (xcb_connection_has_error(connection_))
      return false;
    Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    if (!reply) {
      StopWatching();
      return false;
    }
    while (xcb_generic_event_t *event = xcb_poll_for_queued_event(connection_))
      Take(Reply<xcb_generic_event_t>(event));
    return true;
  }

  void ReadEvents() {
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
      Take(Reply<xcb_generic_event_t>(event));
    if (xcb_connection_has_error(connection_))
      StopWatching();
  }

  void Take(Reply<xcb_generic_event_t> event) {
    if ((event->response_type & 0x7f) != notifyEvent_)
      return;
    const auto *change = reinterpret_cast<const xcb_xfixes_selection_notify_event_t *>(event.get());
    if (change->selection != clipboard_)
      return;
    current_ = StampOf(change->owner, change->selection_timestamp);
    report_(current_);
  }

  // The connection to the X server is gone: its socket is no longer read,
  // and the failure is recorded once.
  void StopWatching() {
    if (!lost_) {
      lost_ = true;
      if (notifier_)
        notifier_->setEnabled(false);
      Fail("GetClipboardData", "the connection to the X display was lost");
    }
  }

  ClipboardChangeReport report_;
  xcb_connection_t *connection_ = nullptr;
  int screenNumber_ = 0;
  uint8_t notifyEvent_ = 0;
  xcb_atom_t clipboard_ = XCB_NONE;
  ClipboardStamp current_ = UNKNOWN_COPY;
  bool lost_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace

std::unique_ptr<X11CopyWatch> WatchX11Copies(ClipboardChangeReport report) {
  auto watch = std::make_unique<Watch>(std::move(report));
  if (!watch->Open())
    return nullptr;
  return watch;
}

} // namespace win::internal
