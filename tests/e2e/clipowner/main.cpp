// A clipboard owner for the end-to-end tests, as a slow or careless program on
// the desktop would be one:
//
//   korvanel-clipowner silent
//       takes CLIPBOARD and never answers a request for it;
//   korvanel-clipowner incr TOTAL GAP_MS ANNOUNCE
//       answers UTF8_STRING with an incremental transfer (INCR) that gives
//       ANNOUNCE as its size, then sends TOTAL bytes of text in pieces, one
//       GAP_MS after the reader took the one before.
//
// It prints "owner" once it owns the selection and "asked" for each request;
// a transfer ends with "sent N" (all N bytes sent, and the empty piece that
// ends it) or "stopped N" (the reader went away after N bytes). It exits when
// another program takes the selection.
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t PIECE_BYTES = 128 * 1024;

xcb_atom_t Intern(xcb_connection_t *c, const char *name) {
  xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
  std::free(reply);
  return atom;
}

void Say(const char *what, std::size_t n = 0, bool count = false) {
  if (count)
    std::printf("%s %zu\n", what, n);
  else
    std::printf("%s\n", what);
  std::fflush(stdout);
}

struct Transfer {
  bool active = false;
  xcb_window_t requestor = XCB_NONE;
  xcb_atom_t property = XCB_NONE;
  std::size_t sent = 0;
  bool ended = false;    // the empty piece went
  bool pieceDue = false; // the reader took the last piece
  Clock::time_point dueAt{};
};

class Owner {
public:
  Owner(xcb_connection_t *c, bool silent, std::size_t total, int gapMs, uint32_t announce)
      : c_(c), silent_(silent), total_(total), gapMs_(gapMs), announce_(announce) {
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window_ = xcb_generate_id(c);
    xcb_create_window(c, 0, window_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    clipboard_ = Intern(c, "CLIPBOARD");
    utf8_ = Intern(c, "UTF8_STRING");
    targets_ = Intern(c, "TARGETS");
    incr_ = Intern(c, "INCR");
    for (std::size_t i = 0; i < PIECE_BYTES; ++i)
      text_ += i % 64 == 63 ? '\n' : static_cast<char>('a' + i % 26);
  }

  bool Own() {
    xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, clipboard_), nullptr);
    const bool owns = owner && owner->owner == window_;
    std::free(owner);
    return owns;
  }

  // False once the selection is lost or the display is gone.
  bool Run() {
    for (;;) {
      while (xcb_generic_event_t *event = xcb_poll_for_event(c_)) {
        const bool going = Handle(event);
        std::free(event);
        if (!going)
          return true;
      }
      if (xcb_connection_has_error(c_))
        return false;
      if (transfer_.pieceDue && Clock::now() >= transfer_.dueAt)
        SendPiece();
      xcb_flush(c_);
      int timeout = -1;
      if (transfer_.pieceDue)
        timeout = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(transfer_.dueAt - Clock::now())
                .count());
      pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
      poll(&fd, 1, timeout < 0 && transfer_.pieceDue ? 0 : timeout);
    }
  }

private:
  bool Handle(const xcb_generic_event_t *event) {
    switch (event->response_type & 0x7f) {
    case 0: // an error: the reader's window has gone
      Stopped();
      return true;
    case XCB_DESTROY_NOTIFY:
      if (reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window ==
          transfer_.requestor)
        Stopped();
      return true;
    case XCB_SELECTION_CLEAR:
      return false;
    case XCB_SELECTION_REQUEST:
      Requested(*reinterpret_cast<const xcb_selection_request_event_t *>(event));
      return true;
    case XCB_PROPERTY_NOTIFY: {
      const auto &change = *reinterpret_cast<const xcb_property_notify_event_t *>(event);
      if (transfer_.active && change.window == transfer_.requestor &&
          change.atom == transfer_.property && change.state == XCB_PROPERTY_DELETE) {
        if (transfer_.ended) {
          transfer_ = {};
        } else {
          transfer_.pieceDue = true;
          transfer_.dueAt = Clock::now() + std::chrono::milliseconds(gapMs_);
        }
      }
      return true;
    }
    default:
      return true;
    }
  }

  void Requested(const xcb_selection_request_event_t &request) {
    Say("asked");
    if (silent_)
      return;
    xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
    if (request.target == targets_) {
      const xcb_atom_t offered[] = {targets_, utf8_};
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                          2, offered);
    } else if (request.target == utf8_ && !transfer_.active) {
      const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      xcb_change_window_attributes(c_, request.requestor, XCB_CW_EVENT_MASK, &events);
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, incr_, 32, 1,
                          &announce_);
      transfer_ = {};
      transfer_.active = true;
      transfer_.requestor = request.requestor;
      transfer_.property = property;
    } else {
      property = XCB_NONE;
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(c_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&notify));
  }

  void Stopped() {
    if (transfer_.active && !transfer_.ended)
      Say("stopped", transfer_.sent, true);
    transfer_ = {};
  }

  void SendPiece() {
    transfer_.pieceDue = false;
    const std::size_t n = std::min(PIECE_BYTES, total_ - transfer_.sent);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, transfer_.requestor, transfer_.property, utf8_,
                        8, static_cast<uint32_t>(n), text_.data());
    transfer_.sent += n;
    if (n == 0) {
      transfer_.ended = true;
      Say("sent", transfer_.sent, true);
    }
  }

  xcb_connection_t *c_;
  bool silent_;
  std::size_t total_;
  int gapMs_;
  uint32_t announce_;
  xcb_window_t window_;
  xcb_atom_t clipboard_, utf8_, targets_, incr_;
  std::string text_;
  Transfer transfer_;
};

} // namespace

int main(int argc, char **argv) {
  const bool silent = argc == 2 && std::strcmp(argv[1], "silent") == 0;
  const bool incremental = argc == 5 && std::strcmp(argv[1], "incr") == 0;
  if (!silent && !incremental) {
    std::fprintf(stderr, "usage: %s silent | incr TOTAL GAP_MS ANNOUNCE\n", argv[0]);
    return 2;
  }
  xcb_connection_t *c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "korvanel-clipowner: cannot open the display\n");
    return 1;
  }
  Owner owner(c, silent, incremental ? std::strtoull(argv[2], nullptr, 10) : 0,
              incremental ? std::atoi(argv[3]) : 0,
              incremental ? static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10)) : 0);
  if (!owner.Own()) {
    std::fprintf(stderr, "korvanel-clipowner: cannot own the clipboard\n");
    return 1;
  }
  Say("owner");
  const bool ok = owner.Run();
  xcb_disconnect(c);
  return ok ? 0 : 1;
}
