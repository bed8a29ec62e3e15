// The dialog half of the test seam: scripts that run inside the next dialog's
// loop, and buttons, keys and list double-clicks as the user gives them.
#include <deque>

#include "platform/testing/seams.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win::internal {
namespace {

// Scripts wait in a first-in, first-out queue that OnNextDialog fills and TakeDialogScript empties
// from the front. Simulated typing splits the text into code points and posts each as a key stroke
// to the focused control, then drains the queue through the active dialog's key filter before the
// next one. Button presses and list double-clicks skip the queue and send WM_COMMAND straight to
// the dialog, so its handler has run by the time they return.
std::deque<std::function<void(HWND)>> dialogScripts;

// Enough for any test; a loop that keeps posting cannot hold a test forever.
constexpr int DRAIN_LIMIT = 100000;

// The key that types a character, as the keyboard gives it.
UINT KeyFor(char32_t c, unsigned *modifiers) {
  // Letter keys carry the upper-case code: 'b' and 'B' are both key 0x42, and only the second adds
  // MOD_SHIFT.
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 'A';
  if (c >= 'A' && c <= 'Z') {
    *modifiers |= MOD_SHIFT;
    return c;
  }
  if (c >= '0' && c <= '9')
    return c;
  switch (c) {
  case ' ':
    return VK_SPACE;
  case '\t':
    return VK_TAB;
  case '\r':
  case '\n':
    return VK_RETURN;
  case 0x1B:
    return VK_ESCAPE;
  case 0x08:
    return VK_BACK;
  default:
    // No key is known for it, but TypeText still posts the stroke with the character itself.
    return 0;
  }
}

// Shift changes letters only, so Shift with '1' still types '1'; a key that types nothing, such as
// an arrow, gives 0.
char32_t TypedBy(UINT key, bool shift) {
  if (key >= 'A' && key <= 'Z')
    return shift ? key : key - 'A' + 'a';
  if (key >= '0' && key <= '9')
    return key;
  switch (key) {
  case VK_SPACE:
    return ' ';
  case VK_TAB:
    return '\t';
  case VK_RETURN:
    return '\r';
  case VK_ESCAPE:
    return 0x1B;
  case VK_BACK:
    return 0x08;
  default:
    return 0;
  }
}

std::vector<char32_t> CodePoints(const std::string &text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits. For C3 A9 the length is 2 and the mask 0x1F,
    // leaving 3; then (3 << 6) | 0x29 gives 0xE9.
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); k++)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += length;
  }
  return out;
}

// Keys go where the keyboard sends them: the focused control inside hwnd.
HWND KeyTarget(HWND hwnd) {
  HWND focus = GetFocus();
  for (HWND w = focus; w != 0; w = GetParent(w))
    if (w == hwnd)
      return focus;
  return hwnd;
}

} // namespace

std::function<void(HWND)> TakeDialogScript() {
  if (dialogScripts.empty())
    return {};
  // Taken off the queue before it runs, so a dialog opened by the script gets the next one.
  auto script = std::move(dialogScripts.front());
  dialogScripts.pop_front();
  return script;
}

void DrainDialogQueue() {
  MSG msg;
  for (int n = 0; n < DRAIN_LIMIT && !QuitPending() && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); n++) {
    if (msg.message == WM_QUIT)
      break;
    // Asked again for each message, since the one before may have opened or closed a dialog.
    HWND dlg = ActiveDialog();
    if (dlg != 0 && DialogKeyFilter(dlg, msg))
      continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

} // namespace win::internal

namespace win::test {

using namespace win::internal;

void OnNextDialog(std::function<void(HWND dlg)> script) {
  dialogScripts.push_back(std::move(script));
}

void ClearDialogScripts() {
  dialogScripts.clear();
}

void PressButton(HWND dlg, int id) {
  HWND button = GetDlgItem(dlg, id);
  if (button == 0 || !WindowTakesInput(button) || !IsClickable(KindOfControl(button)))
    return;
  SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(static_cast<WORD>(button), 0));
}

void TypeText(HWND hwnd, const std::string &text) {
  for (char32_t c : CodePoints(text)) {
    unsigned modifiers = MOD_NONE;
    UINT key = KeyFor(c, &modifiers);
    // The target is looked up for each character because a key such as Tab can move the focus.
    PostKeyStroke(KeyTarget(hwnd), key, c, modifiers);
    DrainDialogQueue();
  }
}

void PressKey(HWND hwnd, UINT virtualKey, bool shift) {
  PostKeyStroke(KeyTarget(hwnd), virtualKey, TypedBy(virtualKey, shift),
                shift ? MOD_SHIFT : MOD_NONE);
  DrainDialogQueue();
}

void DoubleClickListItem(HWND dlg, int listId, int index) {
  HWND list = GetDlgItem(dlg, listId);
  const WindowRecord *rec = LookupWindow(list);
  if (rec == nullptr || KindOfControl(list) != ControlKind::ListBox)
    return;
  if (SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0) == LB_ERR)
    return;
  // The selection has changed by now; without LBS_NOTIFY the dialog just isn't told.
  if ((rec->style & LBS_NOTIFY) == 0)
    return;
  LPARAM control = static_cast<WORD>(list);
  // The first click of a double-click selects, so the dialog hears of the selection before the
  // double-click.
  SendMessage(dlg, WM_COMMAND, rec->id, MAKELPARAM(control, LBN_SELCHANGE));
  SendMessage(dlg, WM_COMMAND, rec->id, MAKELPARAM(control, LBN_DBLCLK));
}

} // namespace win::test
