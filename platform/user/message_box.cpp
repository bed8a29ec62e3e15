// Message boxes: a real box on the layer's own modal loop. The owner is
// disabled while it is up; every other window keeps getting its messages.
#include <deque>
#include <memory>

#include "platform/internal/errors.h"
#include "platform/testing/seams.h"
#include "platform/user/backend_message_box.h"
#include "platform/user/trace.h"
#include "platform/user/user.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

using internal::LookupWindow;

// An answer comes from one of three places, tried in this order: one queued by a test, the
// cautious default of a process without a display, or a real window with a nested loop. For a real
// box, buttons, keys and the close request only write a result into the BoxState attached to the
// window; the loop sees it and ShowBox then destroys the window. Each call is logged with its
// answer until TakeMessageBoxes collects the log.
constexpr char kBoxClass[] = "#MessageBox";
constexpr UINT kButtonBits = 0x000F;

struct BoxState {
  UINT style = 0;
  // 0 means undecided and keeps the loop running.
  int result = 0;
};

struct BoxSeams {
  std::deque<int> answers;
  std::vector<test::MessageBoxRecord> log;
  // One slot, not a queue: a later script replaces an earlier one, and it waits until a real box
  // is shown.
  std::function<void(HWND)> script;
};

BoxSeams &Seams() {
  static BoxSeams seams;
  return seams;
}

// Esc and the window's close button: Cancel where there is one, OK in a box
// with only OK, nothing in a Yes/No box.
int CancelAnswer(UINT style) {
  switch (style & kButtonBits) {
  case MB_OKCANCEL:
    return IDCANCEL;
  case MB_YESNO:
    return 0;
  default:
    return IDOK;
  }
}

// A quit ends the box with its most cautious answer.
int QuitAnswer(UINT style) {
  // Yes/No has no cancel answer, so a quit counts as No there.
  return (style & kButtonBits) == MB_YESNO ? IDNO : CancelAnswer(style);
}

bool IsButtonOf(UINT style, int id) {
  switch (style & kButtonBits) {
  case MB_OKCANCEL:
    return id == IDOK || id == IDCANCEL;
  case MB_YESNO:
    return id == IDYES || id == IDNO;
  default:
    return id == IDOK;
  }
}

int DefaultButton(UINT style) {
  return (style & kButtonBits) == MB_YESNO ? IDYES : IDOK;
}

BoxState *StateOf(HWND box) {
  internal::WindowRecord *rec = LookupWindow(box);
  // The class check is what makes the cast below valid, since extra may hold another type for
  // other classes.
  if (rec == nullptr || rec->className != kBoxClass || !rec->extra)
    return nullptr;
  return static_cast<BoxState *>(rec->extra.get());
}

LRESULT BOXPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  BoxState *state = StateOf(hwnd);
  // Messages that arrive during creation find no state yet and get the default handling.
  if (state != nullptr) {
    if (message == WM_COMMAND && IsButtonOf(state->style, LOWORD(wParam))) {
      state->result = LOWORD(wParam);
      return 0;
    }
    if (message == WM_CLOSE) {
      if (int answer = CancelAnswer(state->style); answer != 0)
        state->result = answer;
      // Not passed on, so the window stays up until ShowBox destroys it; in a Yes/No box the
      // request has no effect.
      return 0;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Enter presses the focused button, Esc cancels, Tab and the arrows move
// among the buttons, Space presses.
bool BoxKeys(HWND box, const MSG &msg) {
  if (!internal::IsSameOrDescendant(msg.hwnd, box))
    return false;
  // Key releases and characters meant for the box are swallowed here, so its controls never see
  // them.
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
    return msg.message == WM_KEYUP || msg.message == WM_CHAR;
  BoxState *state = StateOf(box);
  const internal::WindowRecord *rec = LookupWindow(box);
  if (state == nullptr || rec == nullptr)
    return false;
  int focused = qt::FocusedBoxButton(*rec);
  switch (msg.wParam) {
  case VK_RETURN:
    state->result = focused != 0 ? focused : DefaultButton(state->style);
    return true;
  case VK_SPACE:
    if (focused != 0)
      state->result = focused;
    return true;
  case VK_ESCAPE:
    if (int answer = CancelAnswer(state->style); answer != 0)
      state->result = answer;
    return true;
  case VK_TAB:
    qt::MoveBoxFocus(*rec, GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
    return true;
  case VK_LEFT:
  case VK_UP:
    qt::MoveBoxFocus(*rec, -1);
    return true;
  case VK_RIGHT:
  case VK_DOWN:
    qt::MoveBoxFocus(*rec, 1);
    return true;
  default:
    // Other plain keys are swallowed, while system keys go on to normal dispatch.
    return msg.message == WM_KEYDOWN;
  }
}

bool RegisterBoxClass() {
  // Registered once, at the first box; later calls reuse the outcome.
  static bool registered = internal::RegisterBuiltinClass({kBoxClass, BOXPROC, {}, 0, 0});
  return registered;
}

int ShowBox(HWND owner, const std::string &text, const std::string &caption, UINT style) {
  if (!RegisterBoxClass())
    return 0;
  HWND box = CreateWindow(kBoxClass, caption.c_str(), WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                          CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, owner, 0, 0, nullptr);
  internal::WindowRecord *rec = LookupWindow(box);
  if (rec == nullptr)
    return 0;
  auto state = std::make_shared<BoxState>();
  state->style = style;
  rec->extra = state;
  if (!qt::BuildMessageBox(*rec, text, style)) {
    DestroyWindow(box);
    return 0;
  }
  int answer;
  {
    // Released at the end of the block, after the box is destroyed, so the owner is enabled and
    // activated once the box is gone.
    internal::ModalOwner disabled(owner);
    ShowWindow(box, SW_SHOW);
    qt::MoveBoxFocus(*rec, 0);
    if (auto script = std::move(Seams().script); script) {
      // Emptied before the call, so a box opened by the script does not run it again and a script
      // it sets for later is kept.
      Seams().script = nullptr;
      script(box);
    }
    // If the script has already answered, the loop ends at its first check.
    internal::RunModalLoop([&] { return state->result != 0 || !IsWindow(box); },
                           [box](const MSG &msg) { return BoxKeys(box, msg); });
    // No result means that a quit ended the loop or the window was destroyed from elsewhere.
    answer = state->result != 0 ? state->result : QuitAnswer(style);
    if (IsWindow(box))
      DestroyWindow(box);
  }
  return answer;
}

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  std::string body = text != nullptr ? text : "";
  std::string title = caption != nullptr ? caption : "Error";
  if (owner != 0 && LookupWindow(owner) == nullptr) {
    internal::Fail("MessageBox", "the owner is not a window; shown without one");
    owner = 0;
  }
  internal::TraceMessageBox(title, body);
  BoxSeams &seams = Seams();
  int answer;
  if (!seams.answers.empty()) {
    answer = seams.answers.front();
    seams.answers.pop_front();
  } else if (internal::RunsWithoutDisplay()) {
    // Nobody could see the box or answer it: its text goes to stderr, and
    // the answer is the one a closed box gives.
    internal::Fail("", title + ": " + body);
    answer = QuitAnswer(style);
  } else {
    answer = ShowBox(owner, body, title, style);
  }
  // Logged after the answer, so a box opened while this one was up comes first in the log.
  seams.log.push_back({owner, body, title, style, answer});
  return answer;
}

namespace test {

void AnswerNextMessageBox(int answer) {
  Seams().answers.push_back(answer);
}

void ClearMessageBoxAnswers() {
  Seams().answers.clear();
  Seams().script = nullptr;
}

std::vector<MessageBoxRecord> TakeMessageBoxes() {
  std::vector<MessageBoxRecord> taken;
  taken.swap(Seams().log);
  return taken;
}

void OnNextMessageBox(std::function<void(HWND box)> script) {
  Seams().script = std::move(script);
}

void EndMessageBox(HWND box, int answer) {
  if (BoxState *state = StateOf(box); state != nullptr)
    state->result = answer;
}

} // namespace test
} // namespace win
