// Reading one copy of the CLIPBOARD selection through xcb (ICCCM section 2).
// Each read has a window of its own as the requestor: an answer that comes
// for a read already abandoned goes to that read's window, and can never be
// taken for the next copy's text. The text is bounded while it comes: a copy
// larger than CLIPBOARD_TEXT_LIMIT is refused without gathering more.
#include "platform/qt/clipboard_x11_read.h"

#include <cstring>

#include "platform/kernel/charset.h"

namespace win::internal {
namespace {

using PropertyReply = Reply<xcb_get_property_reply_t>;

// At most units of 32 bits of the property; removed once read whole.
PropertyReply GetProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                          bool remove, uint32_t units) {
  return PropertyReply(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, remove, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, units),
      nullptr));
}

// Enough units for bytes, and one more: a property that holds more than
// bytes then says so.
uint32_t UnitsBeyond(std::size_t bytes) {
  return static_cast<uint32_t>(bytes / 4 + 1);
}

std::size_t ValueBytes(const xcb_get_property_reply_t &reply) {
  return static_cast<std::size_t>(xcb_get_property_value_length(&reply));
}

// STRING is ISO Latin-1: each byte is the code point of its character.
std::string Utf8OfLatin1(const std::string &latin1) {
  std::string utf8;
  utf8.reserve(latin1.size());
  for (char c : latin1)
    charset::AppendUtf8(utf8, static_cast<unsigned char>(c));
  return utf8;
}

constexpr std::size_t MOST_LEFT = 64; // windows left for owners that never write

} // namespace

X11Requestors::~X11Requestors() {
  for (xcb_window_t window : left_)
    xcb_destroy_window(connection_, window);
  xcb_flush(connection_);
}

xcb_window_t X11Requestors::Make() {
  const xcb_window_t window = xcb_generate_id(connection_);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection_, 0, window, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  return window;
}

void X11Requestors::Done(xcb_window_t window, bool ownerMayWrite) {
  if (!ownerMayWrite) {
    Destroy(window);
    return;
  }
  left_.push_back(window);
  if (left_.size() > MOST_LEFT) {
    Destroy(left_.front());
    left_.pop_front();
  }
}

// After this write the owner waits for us (a piece taken): it writes there
// no more.
bool X11Requestors::Take(const xcb_generic_event_t *event) {
  xcb_window_t window = XCB_NONE;
  switch (event->response_type & 0x7f) {
  case XCB_SELECTION_NOTIFY:
    window = reinterpret_cast<const xcb_selection_notify_event_t *>(event)->requestor;
    break;
  case XCB_PROPERTY_NOTIFY: {
    const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (change->state == XCB_PROPERTY_NEW_VALUE)
      window = change->window;
    break;
  }
  default:
    return false;
  }
  for (auto it = left_.begin(); it != left_.end(); ++it) {
    if (*it == window) {
      left_.erase(it);
      Destroy(window);
      return true;
    }
  }
  return false;
}

void X11Requestors::Destroy(xcb_window_t window) {
  xcb_destroy_window(connection_, window);
  xcb_flush(connection_);
}

X11CopyRead::X11CopyRead(xcb_connection_t *connection, X11Requestors &requestors,
                         const X11SelectionAtoms &atoms, xcb_window_t owner, xcb_timestamp_t time)
    : connection_(connection), requestors_(requestors), atoms_(atoms), time_(time) {
  if (owner == XCB_NONE) {
    End(false);
    return;
  }
  window_ = requestors_.Make();
  Ask(atoms_.utf8);
}

X11CopyRead::~X11CopyRead() {
  if (window_ != XCB_NONE)
    requestors_.Done(window_, ownerMayWrite_);
}

void X11CopyRead::Ask(xcb_atom_t target) {
  target_ = target;
  ownerMayWrite_ = true;
  xcb_convert_selection(connection_, window_, atoms_.selection, target, atoms_.property, time_);
  xcb_flush(connection_);
}

// Deleting the property asks for the next piece.
void X11CopyRead::NextPiece() {
  ownerMayWrite_ = true;
  xcb_delete_property(connection_, window_, atoms_.property);
  xcb_flush(connection_);
}

X11CopyRead::Step X11CopyRead::Take(const xcb_generic_event_t *event) {
  if (Ended())
    return Step::NotMine;
  switch (event->response_type & 0x7f) {
  case XCB_SELECTION_NOTIFY: {
    const auto &notify = *reinterpret_cast<const xcb_selection_notify_event_t *>(event);
    if (notify.requestor != window_ || notify.selection != atoms_.selection)
      return Step::NotMine;
    ownerMayWrite_ = false;
    return Answered(notify);
  }
  case XCB_PROPERTY_NOTIFY: {
    const auto &change = *reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (change.window != window_ || change.atom != atoms_.property ||
        change.state != XCB_PROPERTY_NEW_VALUE || !incremental_)
      return Step::NotMine;
    ownerMayWrite_ = false;
    return Piece();
  }
  default:
    return Step::NotMine;
  }
}

// The owner has put the text (or the start of an incremental transfer) on
// our window, or refused the target.
X11CopyRead::Step X11CopyRead::Answered(const xcb_selection_notify_event_t &notify) {
  if (notify.property == XCB_NONE) {
    if (target_ != atoms_.utf8)
      return End(false);
    Ask(XCB_ATOM_STRING);
    return Step::Going;
  }
  // First its size alone: a text too large is not fetched.
  PropertyReply size = GetProperty(connection_, window_, atoms_.property, false, 0);
  if (!size)
    return End(true, "the X display did not answer");
  if (size->type == atoms_.incr) {
    PropertyReply start = GetProperty(connection_, window_, atoms_.property, false, 1);
    if (!start)
      return End(true, "the X display did not answer");
    // Its value is the least the text will hold; some owners (xclip) give none.
    uint32_t atLeast = 0;
    if (ValueBytes(*start) >= sizeof atLeast)
      std::memcpy(&atLeast, xcb_get_property_value(start.get()), sizeof atLeast);
    if (atLeast > CLIPBOARD_TEXT_LIMIT)
      return TooLarge();
    incremental_ = true;
    bytes_.reserve(atLeast);
    NextPiece();
    return Step::Going;
  }
  const std::size_t bytes = size->bytes_after;
  if (bytes > CLIPBOARD_TEXT_LIMIT)
    return TooLarge();
  PropertyReply text = GetProperty(connection_, window_, atoms_.property, true, UnitsBeyond(bytes));
  if (!text)
    return End(true, "the X display did not answer");
  if (ValueBytes(*text) > CLIPBOARD_TEXT_LIMIT || text->bytes_after > 0)
    return TooLarge();
  bytes_.assign(static_cast<const char *>(xcb_get_property_value(text.get())), ValueBytes(*text));
  return End(true);
}

// One piece of an incremental transfer; an empty one ends it. A piece that
// would pass the bound is left where it is, so no further one is sent.
X11CopyRead::Step X11CopyRead::Piece() {
  const std::size_t room = CLIPBOARD_TEXT_LIMIT - bytes_.size();
  PropertyReply piece =
      GetProperty(connection_, window_, atoms_.property, false, UnitsBeyond(room));
  if (!piece)
    return End(true, "the X display did not answer");
  const std::size_t length = ValueBytes(*piece);
  if (length > room || piece->bytes_after > 0)
    return TooLarge();
  if (length == 0) {
    // The empty piece is taken too: its owner waits for that to finish.
    xcb_delete_property(connection_, window_, atoms_.property);
    xcb_flush(connection_);
    return End(true);
  }
  bytes_.append(static_cast<const char *>(xcb_get_property_value(piece.get())), length);
  NextPiece();
  return Step::Going;
}

void X11CopyRead::GiveUp(const std::string &why) {
  if (!Ended())
    End(true, why);
}

X11CopyRead::Step X11CopyRead::TooLarge() {
  return End(true,
             "the copy is larger than " + std::to_string(CLIPBOARD_TEXT_LIMIT >> 20) + " MiB");
}

X11CopyRead::Step X11CopyRead::End(bool hasText, const std::string &failure) {
  auto result = std::make_shared<ClipboardCopy>();
  result->hasText = hasText;
  result->failure = failure;
  if (hasText && failure.empty())
    result->text = target_ == XCB_ATOM_STRING ? Utf8OfLatin1(bytes_) : std::move(bytes_);
  bytes_ = std::string();
  result_ = std::move(result);
  if (window_ != XCB_NONE)
    requestors_.Done(window_, ownerMayWrite_);
  window_ = XCB_NONE;
  return Step::Ended;
}

} // namespace win::internal
