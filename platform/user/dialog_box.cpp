// Modal dialog boxes from DLGTEMPLATE resources, run on the layer's own loop:
// the owner is disabled, the main window keeps getting its messages, and a
// quit request ends the dialog and still reaches the outer loop.
#include <memory>
#include <vector>

#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/resource_script.h"
#include "platform/user/backend_controls.h"
#include "platform/user/backend_dialog.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win::internal {
namespace {

constexpr char DIALOG_CLASS[] = "#DialogBox";
constexpr char UNTITLED[] = "Korvanel";
// Marks the message that runs a test script inside the dialog's loop.
constexpr WPARAM SCRIPT_MARK = 0x5C41;

struct DialogState {
  DLGPROC proc = nullptr;
  bool ended = false;
  int result = 0;
  std::function<void(HWND)> script;
};

std::vector<HWND> activeDialogs;

DialogState *StateOf(HWND hwnd) {
  WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr || rec->className != DIALOG_CLASS)
    return nullptr;
  return static_cast<DialogState *>(rec->extra.get());
}

LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState *state = StateOf(hwnd);
  if (state != nullptr && state->proc != nullptr) {
    BOOL handled = state->proc(hwnd, message, wParam, lParam);
    if (message == WM_INITDIALOG)
      return handled;
    if (handled)
      return TRUE;
  }
  if (message == WM_CLOSE) {
    // Closing the frame is Cancel, as Esc is.
    SendMessage(hwnd, WM_COMMAND, IDCANCEL,
                MAKELPARAM(static_cast<WORD>(GetDlgItem(hwnd, IDCANCEL)), 0));
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterDialogClass() {
  static const bool registered =
      RegisterBuiltinClass({DIALOG_CLASS, DialogWindowProc, nullptr, 0, COLOR_WINDOW + 1});
  (void)registered;
}

const DLGTEMPLATE *FindTemplate(HINSTANCE inst, LPCSTR name, HGLOBAL *res) {
  HRSRC found = FindResource(inst, name, RT_DIALOG);
  if (found == 0)
    return nullptr;
  *res = LoadResource(inst, found);
  if (*res == 0)
    return nullptr;
  return static_cast<const DLGTEMPLATE *>(LockResource(*res));
}

// The title the window manager shows: the template's caption when the frame
// has a title bar, else the nearest owner's.
std::string TitleFor(const DLGTEMPLATE &tpl, HWND owner) {
  if ((tpl.style & WS_CAPTION) == WS_CAPTION && tpl.caption && *tpl.caption)
    return tpl.caption;
  for (HWND w = owner; w != 0; w = GetParent(w)) {
    const WindowRecord *rec = LookupWindow(w);
    if (rec && (rec->style & WS_CAPTION) == WS_CAPTION && !rec->text.empty())
      return rec->text;
  }
  return UNTITLED;
}

struct Units {
  int x;
  int y;
  int px(int du) const { return du * x / 4; }
  int py(int du) const { return du * y / 8; }
};

bool CreateControls(HWND dlg, HINSTANCE inst, const DLGTEMPLATE &tpl, Units units) {
  for (std::size_t i = 0; i < tpl.count; i++) {
    const DLGITEMTEMPLATE &item = tpl.items[i];
    HWND control = CreateWindow(item.className, item.text ? item.text : "", item.style | WS_CHILD,
                                units.px(item.x), units.py(item.y), units.px(item.cx),
                                units.py(item.cy), dlg, static_cast<HMENU>(item.id), inst, nullptr);
    if (control == 0)
      return Fail("DialogBox", std::string("cannot create control ") + std::to_string(item.id));
  }
  return true;
}

HWND CreateDialogWindow(HINSTANCE inst, const DLGTEMPLATE &tpl, HWND owner, DLGPROC proc) {
  // The dialog units come from the desktop's font, before any window exists.
  if (!EnsureApplication())
    return 0;
  RegisterDialogClass();
  RegisterControlClasses();
  Units units{};
  qt::DialogBaseUnits(&units.x, &units.y);
  int width = units.px(tpl.cx);
  int height = units.py(tpl.cy);
  DWORD style = (tpl.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
  HWND dlg = CreateWindow(DIALOG_CLASS, tpl.caption ? tpl.caption : "", style, 0, 0, width, height,
                          owner, 0, inst, nullptr);
  WindowRecord *rec = LookupWindow(dlg);
  if (rec == nullptr) {
    Fail("DialogBox", "cannot create the dialog window");
    return 0;
  }
  auto state = std::make_shared<DialogState>();
  state->proc = proc;
  rec->extra = state;
  std::string title = TitleFor(tpl, owner);
  QWidget *client = rec->client ? rec->client : rec->widget;
  qt::ApplyDialogFont(client);
  const WindowRecord *ownerRec = LookupWindow(owner);
  qt::PrepareDialogFrame(rec->widget, client,
                         {(tpl.style & WS_CAPTION) == WS_CAPTION, title, width, height},
                         ownerRec ? ownerRec->widget : nullptr);
  if (!CreateControls(dlg, inst, tpl, units)) {
    DestroyWindow(dlg);
    return 0;
  }
  return dlg;
}

void StartDialog(HWND dlg) {
  BOOL focusFirst =
      static_cast<BOOL>(SendMessage(dlg, WM_INITDIALOG, static_cast<WPARAM>(FirstTabStop(dlg)), 0));
  ShowWindow(dlg, SW_SHOW);
  if (focusFirst && FirstTabStop(dlg) != 0)
    SetDialogFocus(FirstTabStop(dlg));
  qt::SettleActivation(LookupWindow(dlg)->widget);
  for (HWND child : LookupWindow(dlg)->children)
    if (KindOfControl(child) == ControlKind::OwnerDraw)
      qt::RedrawOwnerDraw(LookupWindow(child)->widget);
}

void RunScript(HWND dlg) {
  DialogState *state = StateOf(dlg);
  if (state == nullptr || !state->script)
    return;
  auto script = std::move(state->script);
  state->script = nullptr;
  script(dlg);
  DrainDialogQueue();
  state = StateOf(dlg);
  if (state != nullptr && !state->ended) {
    Fail("DialogBox", "a test script left its dialog open; it ends as cancelled");
    EndDialog(dlg, 0);
  }
}

} // namespace

bool IsDialog(HWND hwnd) {
  return StateOf(hwnd) != nullptr;
}

HWND ActiveDialog() {
  return activeDialogs.empty() ? 0 : activeDialogs.back();
}

// The loop's own messages come first: a script mark runs the test script.
bool DialogLoopFilter(HWND dlg, const MSG &msg) {
  if (msg.message == WM_NULL && msg.hwnd == dlg && msg.wParam == SCRIPT_MARK) {
    RunScript(dlg);
    return true;
  }
  return DialogKeyFilter(dlg, msg);
}

} // namespace win::internal

namespace win {

using namespace win::internal;

int DialogBox(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc) {
  if (proc == nullptr)
    return Fail("DialogBox", "no dialog procedure"), -1;
  if (owner != 0 && !IsWindow(owner))
    return Fail("DialogBox", "the owner is not a window"), -1;
  HGLOBAL res = 0;
  const DLGTEMPLATE *tpl = FindTemplate(inst, templateName, &res);
  if (tpl == nullptr)
    return Fail("DialogBox", "no such dialog template"), -1;
  HWND dlg = CreateDialogWindow(inst, *tpl, owner, proc);
  FreeResource(res);
  if (dlg == 0)
    return -1;

  auto disabled = std::make_unique<ModalOwner>(owner);
  qt::KeepDialogEnabled(LookupWindow(dlg)->widget);
  activeDialogs.push_back(dlg);
  StartDialog(dlg);
  if (DialogState *state = StateOf(dlg); state && !state->ended) {
    state->script = TakeDialogScript();
    if (state->script)
      PostMessage(dlg, WM_NULL, SCRIPT_MARK, 0);
    RunModalLoop([dlg] { return StateOf(dlg) == nullptr || StateOf(dlg)->ended; },
                 [dlg](const MSG &msg) { return DialogLoopFilter(dlg, msg); });
  }
  DialogState *state = StateOf(dlg);
  int result = state && state->ended ? state->result : 0;
  activeDialogs.pop_back();
  ShowWindow(dlg, SW_HIDE);
  disabled.reset();
  DestroyWindow(dlg);
  return result;
}

BOOL EndDialog(HWND dlg, int result) {
  DialogState *state = StateOf(dlg);
  if (state == nullptr)
    return Fail("EndDialog", "not a dialog box"), FALSE;
  state->ended = true;
  state->result = result;
  return TRUE;
}

} // namespace win
