// The X11 copy watch. Owner windows alone cannot tell copies apart: a
// program that starts after another has quit often gets the same window id.
// The time each owner took the selection can. Only a new owner makes a new
// copy: an owner that goes away (a program that served its copy and quit)
// leaves the copy as it was, and a read of it that has ended still counts.
//
// The watch has a connection of its own because a check must see every
// change that the server made before it: a round trip on this connection
// brings all of them into its queue, where the watch reads them at once.
// On Qt's connection they would wait for Qt's event loop. While someone
// captures, it also reads each copy on it, with requests of its own: Qt's
// reads wait for the owner, for a time-out of Qt's, and gather any text
// whole, however large.
#include <QSocketNotifier>
#include <QTimer>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include "platform/internal/errors.h"
#include "platform/qt/clipboard_x11_read.h"
#include "platform/qt/clipboard_x11_watch.h"

namespace win::internal {
namespace {

constexpr uint32_t CHANGES_WATCHED = XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER;

// The property on our requestor windows that owners answer into.
constexpr char ANSWER_PROPERTY[] = "KORVANEL_CLIPBOARD";

// A copy's stamp: the owner and the time it took the selection. Never
// UNKNOWN_COPY.
ClipboardStamp StampOf(xcb_window_t owner, xcb_timestamp_t taken) {
  const ClipboardStamp stamp = (static_cast<ClipboardStamp>(owner) << 32) | taken;
  return stamp == UNKNOWN_COPY ? 1 : stamp;
}

// A new copy, not yet read.
struct NewCopy {
  ClipboardStamp stamp;
  xcb_window_t owner;
  xcb_timestamp_t taken;
};

xcb_atom_t Intern(xcb_connection_t *connection, const char *name) {
  Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr));
  return atom ? atom->atom : XCB_NONE;
}

class Watch final : public X11CopyWatch {
public:
  explicit Watch(ClipboardChangeReport report) : report_(std::move(report)) {
    idle_.setSingleShot(true);
    idle_.setInterval(X11_IDLE_MS);
    QObject::connect(&idle_, &QTimer::timeout, [this] { ReadWentIdle(); });
  }
  ~Watch() override {
    reading_.reset();
    requestors_.reset();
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
    atoms_ = {Intern(connection_, "CLIPBOARD"), Intern(connection_, "UTF8_STRING"),
              Intern(connection_, "INCR"), Intern(connection_, ANSWER_PROPERTY)};
    root_ = Root();
    if (!version || atoms_.selection == XCB_NONE || atoms_.utf8 == XCB_NONE ||
        atoms_.incr == XCB_NONE || atoms_.property == XCB_NONE || root_ == XCB_NONE)
      return Fail("SetClipboardViewer", "the X display cannot watch the clipboard");
    requestors_ = std::make_unique<X11Requestors>(connection_, root_);
    xcb_xfixes_select_selection_input(connection_, root_, atoms_.selection, CHANGES_WATCHED);
    Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, atoms_.selection), nullptr));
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

  // Copies made before reading begins are reported as they were, unread:
  // nobody captures them.
  void ReadEachCopy(bool on) override {
    if (on == readEachCopy_)
      return;
    if (on)
      Synchronise();
    readEachCopy_ = on;
    waiting_.reset();
    EndRead();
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
    StartWaitingRead();
    return true;
  }

  void ReadEvents() {
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
      Take(Reply<xcb_generic_event_t>(event));
    if (xcb_connection_has_error(connection_))
      StopWatching();
    else
      StartWaitingRead();
  }

  // Events come in the server's order: a read whose answer came before the
  // next copy's owner took the selection has its text.
  void Take(Reply<xcb_generic_event_t> event) {
    if (requestors_->Take(event.get()))
      return;
    if (reading_) {
      switch (reading_->Take(event.get())) {
      case X11CopyRead::Step::Going:
        idle_.start();
        return;
      case X11CopyRead::Step::Ended:
        ReportRead();
        return;
      case X11CopyRead::Step::NotMine:
        break;
      }
    }
    if ((event->response_type & 0x7f) != notifyEvent_)
      return;
    const auto *change = reinterpret_cast<const xcb_xfixes_selection_notify_event_t *>(event.get());
    if (change->selection != atoms_.selection ||
        change->subtype != XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER)
      return;
    current_ = StampOf(change->owner, change->selection_timestamp);
    if (!readEachCopy_) {
      report_(current_, nullptr);
      return;
    }
    // The copy being read has been replaced before its text came: it is
    // skipped. Of the copies that came together, only the last is read.
    EndRead();
    waiting_ = NewCopy{current_, change->owner, change->selection_timestamp};
  }

  void StartWaitingRead() {
    if (!waiting_ || reading_)
      return;
    const NewCopy copy = *waiting_;
    waiting_.reset();
    readingCopy_ = copy.stamp;
    reading_ =
        std::make_unique<X11CopyRead>(connection_, *requestors_, atoms_, copy.owner, copy.taken);
    if (reading_->Ended())
      ReportRead();
    else
      idle_.start();
  }

  void ReadWentIdle() {
    if (!reading_)
      return;
    reading_->GiveUp("the program that made the copy sent nothing for " +
                     std::to_string(X11_IDLE_MS / 1000) + " s");
    ReportRead();
  }

  void ReportRead() {
    std::shared_ptr<const ClipboardCopy> read = reading_->Result();
    EndRead();
    report_(readingCopy_, std::move(read));
  }

  void EndRead() {
    idle_.stop();
    reading_.reset();
  }

  // The connection to the X server is gone: its socket is no longer read,
  // and the failure is recorded once.
  void StopWatching() {
    if (!lost_) {
      lost_ = true;
      if (notifier_)
        notifier_->setEnabled(false);
      waiting_.reset();
      EndRead();
      Fail("GetClipboardData", "the connection to the X display was lost");
    }
  }

  ClipboardChangeReport report_;
  xcb_connection_t *connection_ = nullptr;
  int screenNumber_ = 0;
  uint8_t notifyEvent_ = 0;
  xcb_window_t root_ = XCB_NONE;
  X11SelectionAtoms atoms_{};
  ClipboardStamp current_ = UNKNOWN_COPY;
  bool lost_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
  bool readEachCopy_ = false;
  std::optional<NewCopy> waiting_; // the last new copy, not yet read
  std::unique_ptr<X11Requestors> requestors_;
  std::unique_ptr<X11CopyRead> reading_;
  ClipboardStamp readingCopy_ = UNKNOWN_COPY;
  QTimer idle_;
};

} // namespace

std::unique_ptr<X11CopyWatch> WatchX11Copies(ClipboardChangeReport report) {
  auto watch = std::make_unique<Watch>(std::move(report));
  if (!watch->Open())
    return nullptr;
  return watch;
}

} // namespace win::internal
