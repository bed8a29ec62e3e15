// The message queue: one thread, one deque of posted messages. WM_PAINT is
// made when nothing is posted and a window has an update region; else Qt's
// events are pumped, which posts input as messages. Nothing polls.
#include <deque>

#include "platform/internal/errors.h"
#include "platform/user/backend_loop.h"
#include "platform/user/queue_internal.h"
#include "platform/user/trace.h"
#include "platform/user/user.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

using internal::LookupWindow;

// A posted message with the two facts MSG does not carry. The modifiers count only when input is
// true.
struct Queued {
  MSG msg;
  bool input;
  unsigned modifiers;
};

struct QueueState {
  std::deque<Queued> posted;
  bool quitPending = false;
  bool quitPeeked = false; // PeekMessage has handed the quit out once
  int quitCode = 0;
  int modalDepth = 0; // nested modal loops running
  // The keyboard as of the input message most recently taken: high bit
  // while a key is down.
  BYTE keys[256] = {};
};

QueueState &Queue() {
  static QueueState state;
  return state;
}

bool Matches(const MSG &msg, HWND hwnd, UINT first, UINT last) {
  if (hwnd != 0 && !internal::IsSameOrDescendant(msg.hwnd, hwnd))
    return false;
  if (first == 0 && last == 0)
    return true;
  return msg.message >= first && msg.message <= last;
}

// The modifier entries are rewritten from the message's own modifiers each time, for mouse input
// too, so a key-up that never arrived cannot leave Shift stuck down. Other keys change only with
// their own down and up messages.
void NoteInput(const Queued &q) {
  BYTE *keys = Queue().keys;
  keys[VK_SHIFT] = (q.modifiers & internal::MOD_SHIFT) != 0 ? 0x80 : 0;
  keys[VK_CONTROL] = (q.modifiers & internal::MOD_CONTROL) != 0 ? 0x80 : 0;
  keys[VK_MENU] = (q.modifiers & internal::MOD_ALT) != 0 ? 0x80 : 0;
  UINT vk = static_cast<UINT>(q.msg.wParam);
  // The bound keeps the index inside the 256 entries. The modifier keys stop here, so what was
  // written from modifiers above stands even when the message is Shift's own.
  if (vk > 0xFF || vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU)
    return;
  if (q.msg.message == WM_KEYDOWN || q.msg.message == WM_SYSKEYDOWN)
    keys[vk] = 0x80;
  else if (q.msg.message == WM_KEYUP || q.msg.message == WM_SYSKEYUP)
    keys[vk] = 0;
}

// Builds the message from the update flag and leaves the flag set, so the same WM_PAINT is made
// again until something clears it.
bool PaintMessage(MSG *msg, HWND hwnd, UINT first, UINT last) {
  if (!(first == 0 && last == 0) && (WM_PAINT < first || WM_PAINT > last))
    return false;
  for (HWND candidate : internal::AllWindows()) {
    const internal::WindowRecord *rec = LookupWindow(candidate);
    if (rec == nullptr || !rec->hasUpdate || rec->destroying)
      continue;
    if (hwnd != 0 && !internal::IsSameOrDescendant(candidate, hwnd))
      continue;
    // A window counts as shown when it and its ancestors, up to the first window without WS_CHILD,
    // are visible. The walk ends there because a popup's parent is its owner, whose visibility
    // does not matter.
    bool shown = true;
    for (const internal::WindowRecord *r = rec; r != nullptr; r = LookupWindow(r->parent)) {
      shown = shown && r->visible;
      if ((r->style & WS_CHILD) == 0)
        break;
    }
    if (!shown)
      continue;
    *msg = MSG{candidate, WM_PAINT, 0, 0, 0, {0, 0}};
    return true;
  }
  return false;
}

bool Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool input, unsigned modifiers,
          bool front) {
  // The window is checked only at posting time. It may be gone when the message is taken, so
  // DispatchMessage looks it up again.
  if (hwnd != 0 && LookupWindow(hwnd) == nullptr)
    return internal::Fail("PostMessage", "not a window");
  Queued q{MSG{hwnd, message, wParam, lParam, 0, {0, 0}}, input, modifiers};
  if (front)
    Queue().posted.push_front(q);
  else
    Queue().posted.push_back(q);
  return true;
}

} // namespace

namespace internal {

// Posted messages that do not match stay where they are, in order. With remove false nothing
// changes, not even the keyboard state.
bool TakeMessage(MSG *msg, HWND hwnd, UINT first, UINT last, bool remove) {
  auto &posted = Queue().posted;
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if (!Matches(it->msg, hwnd, first, last))
      continue;
    *msg = it->msg;
    if (remove) {
      Queued q = *it;
      posted.erase(it);
      if (q.input)
        NoteInput(q);
    }
    return true;
  }
  return PaintMessage(msg, hwnd, first, last);
}

bool QuitPending() {
  return Queue().quitPending;
}

void PostCloseForSignal() {
  bool posted = false;
  for (HWND hwnd : TopLevelWindows()) {
    const WindowRecord *rec = LookupWindow(hwnd);
    // The layer's own classes (dialogs, message boxes) are named "#...".
    if (rec == nullptr || rec->parent != 0 || rec->destroying || rec->className.starts_with('#'))
      continue;
    // Post stands first in the expression, so the short circuit cannot skip the remaining windows
    // once one has been posted to.
    posted = Post(hwnd, WM_CLOSE, 0, 0, false, 0, false) || posted;
  }
  if (!posted)
    PostQuitMessage(0);
}

ModalDepth::ModalDepth() {
  ++Queue().modalDepth;
}
ModalDepth::~ModalDepth() {
  --Queue().modalDepth;
}

bool PostInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, unsigned modifiers) {
  return Post(hwnd, message, wParam, lParam, true, modifiers, false);
}

// For 'A' (0x41) a press gives 0x4100000001 and a release 0x41C0000001, since bits 30 and 31 add
// 0xC0000000. The mask keeps 21 bits, enough for the highest code point, 0x10FFFF. TypedCharacter
// shifts right by 32 and gets 0x41 back.
LPARAM KeyLParam(char32_t typed, bool release) {
  std::uint64_t value = 1;
  if (release)
    value |= (std::uint64_t{1} << 30) | (std::uint64_t{1} << 31);
  value |= static_cast<std::uint64_t>(typed & 0x1FFFFF) << 32;
  return static_cast<LPARAM>(value);
}

char32_t TypedCharacter(LPARAM keyLParam) {
  return static_cast<char32_t>((static_cast<std::uint64_t>(keyLParam) >> 32) & 0x1FFFFF);
}

void PostKeyStroke(HWND hwnd, UINT virtualKey, char32_t typed, unsigned modifiers) {
  bool alt = (modifiers & MOD_ALT) != 0;
  PostInputMessage(hwnd, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, KeyLParam(typed, false),
                   modifiers);
  PostInputMessage(hwnd, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, KeyLParam(typed, true),
                   modifiers);
}

} // namespace internal

BOOL GetMessage(MSG *msg, HWND hwnd, UINT first, UINT last) {
  if (msg == nullptr)
    return internal::Fail("GetMessage", "no message record");
  for (;;) {
    // A pending quit comes first and stays until the outermost loop takes
    // it, so every modal loop on the way ends too.
    QueueState &q = Queue();
    // Tested on each turn of the loop, whatever the filter, because the events pumped below may
    // lead to a quit.
    if (q.quitPending) {
      *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, 0, {0, 0}};
      if (q.modalDepth == 0)
        q.quitPending = q.quitPeeked = false;
      return FALSE;
    }
    if (internal::TakeMessage(msg, hwnd, first, last, true))
      return TRUE;
    internal::TraceReady();
    qt::PumpEvents(true);
  }
}

// Events are pumped first so that input which has just arrived is seen. Once PM_REMOVE has handed
// out the quit, later calls go on to ordinary messages, but quitPending stays set and GetMessage
// still ends with it.
BOOL PeekMessage(MSG *msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  if (msg == nullptr)
    return internal::Fail("PeekMessage", "no message record");
  qt::PumpEvents(false);
  QueueState &q = Queue();
  if (q.quitPending && !q.quitPeeked) {
    *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, 0, {0, 0}};
    if ((remove & PM_REMOVE) != 0)
      q.quitPeeked = true;
    return TRUE;
  }
  return internal::TakeMessage(msg, hwnd, first, last, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG *msg) {
  if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
    return FALSE;
  char32_t typed = internal::TypedCharacter(msg->lParam);
  if (typed == 0)
    return FALSE;
  // The character comes next, before anything posted after the key.
  unsigned modifiers = 0;
  // These come from the state noted when input was last taken. The character is posted as input,
  // so taking it runs NoteInput, and modifiers of 0 would then mark a held Shift as up.
  if (GetKeyState(VK_SHIFT) < 0)
    modifiers |= internal::MOD_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0)
    modifiers |= internal::MOD_CONTROL;
  if (GetKeyState(VK_MENU) < 0)
    modifiers |= internal::MOD_ALT;
  UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  return Post(msg->hwnd, charMessage, typed, msg->lParam, true, modifiers, true) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG *msg) {
  if (msg == nullptr || msg->hwnd == 0)
    return 0;
  const internal::WindowRecord *rec = LookupWindow(msg->hwnd);
  if (rec == nullptr || rec->proc == nullptr)
    return 0;
  // Input that was queued before its window was disabled is dropped.
  bool input = internal::IsKeyMessage(msg->message) ||
               (msg->message >= WM_MOUSEMOVE && msg->message <= WM_MOUSEWHEEL);
  if (input && !internal::WindowTakesInput(msg->hwnd))
    return 0;
  WNDPROC_T proc = rec->proc;
  if (msg->message != WM_PAINT)
    return proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // A procedure that answers WM_PAINT without painting would get it again
  // at once, forever: its update region is dropped instead.
  unsigned paints = rec->paints;
  LRESULT result = proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // The procedure may have destroyed the window, so the old record pointer is not used after the
  // call. An unchanged count means that BeginPaint did not run for this window.
  if (const internal::WindowRecord *after = LookupWindow(msg->hwnd);
      after != nullptr && after->paints == paints)
    ValidateRect(msg->hwnd, nullptr);
  return result;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Post(hwnd, message, wParam, lParam, false, 0, false) ? TRUE : FALSE;
}

// Calls the procedure directly, ahead of whatever is queued, and hands back its result.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const internal::WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr || rec->proc == nullptr) {
    internal::Fail("SendMessage", "not a window");
    return 0;
  }
  WNDPROC_T proc = rec->proc;
  return proc(hwnd, message, wParam, lParam);
}

// The first call wins: PostQuitMessage(1) and then PostQuitMessage(2), before the quit is taken,
// ends with code 1.
void PostQuitMessage(int exitCode) {
  QueueState &q = Queue();
  if (q.quitPending)
    return;
  q.quitPending = true;
  q.quitCode = exitCode;
}

short GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 0xFF)
    return 0;
  // 0x8000 as a short is -32768, so a key that is down can be tested with < 0, as TranslateMessage
  // does.
  return (Queue().keys[virtualKey] & 0x80) != 0 ? static_cast<short>(0x8000) : 0;
}

} // namespace win
