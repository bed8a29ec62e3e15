// One copy of X11's CLIPBOARD selection, read as it is made, on the copy
// watch's own connection. The read never waits for the copy's owner: it asks,
// and goes on with each event that the watch hands it, so the program's queue
// keeps flowing while an owner is slow or never answers. Private to
// platform/qt.
#pragma once

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <xcb/xcb.h>

#include "platform/user/backend_clipboard.h"

namespace win::internal {

// A reply or an event from xcb, which the caller frees.
struct FreeReply {
  void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// The atoms a read needs, interned once by the watch.
struct X11SelectionAtoms {
  xcb_atom_t selection; // CLIPBOARD
  xcb_atom_t utf8;      // UTF8_STRING
  xcb_atom_t incr;      // INCR: the text comes in pieces
  xcb_atom_t property;  // where the owner puts the text for us
};

// The windows that reads ask from, one a read. A read that ends while its
// owner may still write to its window (a request not yet answered, a piece
// asked for) leaves that window in place until the owner has written: an
// owner that writes to a window that is gone gets an error, which ends many
// programs (xclip among them), and the owner may well be the one that holds
// the clipboard now, for the server hands a request to whoever owns it when
// the request arrives.
class X11Requestors {
public:
  X11Requestors(xcb_connection_t *connection, xcb_window_t root)
      : connection_(connection), root_(root) {}
  ~X11Requestors();
  X11Requestors(const X11Requestors &) = delete;
  X11Requestors &operator=(const X11Requestors &) = delete;

  xcb_window_t Make();
  void Done(xcb_window_t window, bool ownerMayWrite);
  // True when the event was an owner's write to a window left in place,
  // which then goes.
  bool Take(const xcb_generic_event_t *event);

private:
  void Destroy(xcb_window_t window);

  xcb_connection_t *connection_;
  xcb_window_t root_;
  std::deque<xcb_window_t> left_;
};

class X11CopyRead {
public:
  enum class Step { NotMine, Going, Ended };

  // Asks owner for the text of the copy it made at time, as UTF8_STRING,
  // then as STRING. A copy with no owner has ended already, with no text.
  X11CopyRead(xcb_connection_t *connection, X11Requestors &requestors,
              const X11SelectionAtoms &atoms, xcb_window_t owner, xcb_timestamp_t time);
  // A read not ended yet is abandoned.
  ~X11CopyRead();
  X11CopyRead(const X11CopyRead &) = delete;
  X11CopyRead &operator=(const X11CopyRead &) = delete;

  // An event of the connection: NotMine, or the read went on (something
  // came) or ended.
  Step Take(const xcb_generic_event_t *event);
  // Ends the read now, without its text, for why.
  void GiveUp(const std::string &why);
  bool Ended() const { return result_ != nullptr; }
  // What the read found, once it has ended.
  std::shared_ptr<const ClipboardCopy> Result() const { return result_; }

private:
  void Ask(xcb_atom_t target);
  void NextPiece();
  Step Answered(const xcb_selection_notify_event_t &notify);
  Step Piece();
  Step End(bool hasText, const std::string &failure = "");
  Step TooLarge();

  xcb_connection_t *connection_;
  X11Requestors &requestors_;
  X11SelectionAtoms atoms_;
  xcb_timestamp_t time_;
  xcb_window_t window_ = XCB_NONE; // ours, the requestor, until the read ends
  bool ownerMayWrite_ = false;     // a request or a piece is on its way
  xcb_atom_t target_ = XCB_NONE;
  bool incremental_ = false;
  std::string bytes_;
  std::shared_ptr<ClipboardCopy> result_;
};

} // namespace win::internal
