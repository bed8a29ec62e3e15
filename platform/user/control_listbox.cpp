// The LISTBOX class: entries sorted or in the order added, one selection, and
// select-by-typing: the first letters of an entry typed quickly select it.
// Each entry keeps a value of its owner's (LB_SETITEMDATA), 0 until set.
#include <chrono>
#include <memory>

#include "platform/kernel/charset.h"
#include "platform/user/backend_controls.h"
#include "platform/user/control_text.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win::internal {
namespace {

using Clock = std::chrono::steady_clock;
// Letters typed within this time of each other make one search.
constexpr auto TYPING_PAUSE = std::chrono::milliseconds(1000);

struct ListState {
  std::string typed;
  Clock::time_point lastKey;
};

ListState *StateOf(WindowRecord *rec) {
  if (!rec->extra)
    rec->extra = std::make_shared<ListState>();
  return static_cast<ListState *>(rec->extra.get());
}

bool Notifies(const WindowRecord *rec) {
  return (rec->style & LBS_NOTIFY) != 0;
}

// A new search starts after the selection, so one letter typed again moves
// on to the next entry that begins with it; a longer one keeps the entry it
// is on while that still matches.
LRESULT TypeAhead(WindowRecord *rec, char32_t typed) {
  ListState *state = StateOf(rec);
  Clock::time_point now = Clock::now();
  bool fresh = state->typed.empty() || now - state->lastKey > TYPING_PAUSE;
  state->lastKey = now;
  if (fresh)
    state->typed.clear();
  charset::AppendUtf8(state->typed, typed);
  int current = qt::ListSelection(rec->widget);
  int start = current < 0 ? 0 : fresh ? current + 1 : current;
  int found = qt::ListFindPrefix(rec->widget, state->typed, start);
  if (found < 0 || found == current)
    return 0;
  qt::ListSelect(rec->widget, found);
  if (Notifies(rec)) {
    KeyDelivery delivery;
    NotifyParent(rec->hwnd, LBN_SELCHANGE);
  }
  return 0;
}

bool IsTyped(char32_t cp) {
  return cp >= 0x20 && cp != 0x7F;
}

LRESULT AddString(WindowRecord *rec, LPARAM text) {
  return qt::ListAdd(rec->widget, TextIn(text));
}

LRESULT SetSelection(WindowRecord *rec, WPARAM index) {
  int i = static_cast<int>(static_cast<std::intptr_t>(index));
  if (i < 0 || i >= qt::ListCount(rec->widget)) {
    qt::ListSelect(rec->widget, -1);
    return LB_ERR;
  }
  qt::ListSelect(rec->widget, i);
  return i;
}

LRESULT SetItemData(WindowRecord *rec, WPARAM index, LPARAM value) {
  int i = static_cast<int>(static_cast<std::intptr_t>(index));
  return qt::ListSetData(rec->widget, i, static_cast<std::intptr_t>(value)) ? 0 : LB_ERR;
}

LRESULT GetItemData(WindowRecord *rec, WPARAM index) {
  int i = static_cast<int>(static_cast<std::intptr_t>(index));
  std::optional<std::intptr_t> value = qt::ListData(rec->widget, i);
  return value ? static_cast<LRESULT>(*value) : LB_ERR;
}

LRESULT GetText(WindowRecord *rec, WPARAM index, LPARAM buffer, bool lengthOnly) {
  int i = static_cast<int>(static_cast<std::intptr_t>(index));
  if (i < 0 || i >= qt::ListCount(rec->widget))
    return LB_ERR;
  std::string text = qt::ListText(rec->widget, i);
  if (lengthOnly)
    return static_cast<LRESULT>(text.size());
  // The caller's buffer is sized by LB_GETTEXTLEN, as the platform's is.
  return CopyTextOut(text, text.size() + 1, buffer);
}

} // namespace

QWidget *MakeListBoxWidget(HWND hwnd, const CREATESTRUCT &cs, QWidget *parent) {
  qt::ControlEvents events;
  events.changed = [hwnd] {
    if (WindowRecord *rec = LookupWindow(hwnd); rec && Notifies(rec))
      NotifyParent(hwnd, LBN_SELCHANGE);
  };
  events.doubleClicked = [hwnd] {
    if (WindowRecord *rec = LookupWindow(hwnd); rec && Notifies(rec))
      NotifyParent(hwnd, LBN_DBLCLK);
  };
  return qt::CreateListWidget(static_cast<DWORD>(cs.style), parent, events);
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return 0;
  switch (message) {
  case LB_ADDSTRING:
    return AddString(rec, lParam);
  case LB_RESETCONTENT:
    qt::ListReset(rec->widget);
    return 0;
  case LB_SETCURSEL:
    return SetSelection(rec, wParam);
  case LB_GETCURSEL: {
    int sel = qt::ListSelection(rec->widget);
    return sel < 0 ? LB_ERR : sel;
  }
  case LB_GETCOUNT:
    return qt::ListCount(rec->widget);
  case LB_GETTEXT:
    return GetText(rec, wParam, lParam, false);
  case LB_GETTEXTLEN:
    return GetText(rec, wParam, lParam, true);
  case LB_SETITEMDATA:
    return SetItemData(rec, wParam, lParam);
  case LB_GETITEMDATA:
    return GetItemData(rec, wParam);
  case WM_KEYDOWN:
    // A key that types a character searches (as WM_CHAR); the others move.
    if (IsTyped(TypedCharacter(lParam)))
      return 0;
    [[fallthrough]];
  case WM_KEYUP: {
    KeyDelivery delivery;
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  case WM_CHAR:
    return IsTyped(static_cast<char32_t>(wParam)) ? TypeAhead(rec, static_cast<char32_t>(wParam))
                                                  : 0;
  default:
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

} // namespace win::internal
