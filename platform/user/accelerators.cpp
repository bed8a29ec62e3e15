// Accelerator tables: keys turned into WM_COMMAND by TranslateAccelerator
// only, never by the toolkit.
#include <map>

#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

// Turns key messages into WM_COMMAND. LoadAccelerators enters a resource's table in one shared
// registry under a small handle; TranslateAccelerator finds the table by that handle, takes the
// first entry that fits the message and sends its command before returning. An unknown handle
// translates nothing.
struct AccelTable {
  std::map<HACCEL, const ACCELTABLE *> tables;
  std::map<const ACCELTABLE *, HACCEL> byTemplate;
  HACCEL next = 1;
};

AccelTable &Accels() {
  static AccelTable table;
  return table;
}

bool Held(int vk) {
  return GetKeyState(vk) < 0;
}

// Each modifier must agree both ways: an entry with FVIRTKEY and FCONTROL (0x09) does not fire on
// Ctrl+Shift, because its FSHIFT bit is clear while Shift is held.
bool ModifiersMatch(BYTE fVirt, bool alt) {
  return ((fVirt & FSHIFT) != 0) == Held(VK_SHIFT) &&
         ((fVirt & FCONTROL) != 0) == Held(VK_CONTROL) && ((fVirt & FALT) != 0) == alt;
}

const ACCEL *Match(const ACCELTABLE &table, const MSG &msg) {
  bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  bool alt = Held(VK_MENU) || msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSCHAR;
  for (std::size_t i = 0; i < table.count; ++i) {
    const ACCEL &a = table.entries[i];
    // Character entries test Alt alone, as Shift and Control have already shaped the character.
    if ((a.fVirt & FVIRTKEY) != 0) {
      if (keyDown && a.key == msg.wParam && ModifiersMatch(a.fVirt, alt))
        return &a;
    } else if (character && a.key == msg.wParam && ((a.fVirt & FALT) != 0) == alt) {
      return &a;
    }
  }
  return nullptr;
}

} // namespace

HACCEL LoadAccelerators(HINSTANCE inst, LPCSTR name) {
  HRSRC res = FindResource(inst, name, RT_ACCELERATOR);
  if (res == 0)
    return 0;
  HGLOBAL mem = LoadResource(inst, res);
  auto table = static_cast<const ACCELTABLE *>(LockResource(mem));
  if (mem != 0) {
    GlobalUnlock(mem);
    FreeResource(mem);
  }
  if (table == nullptr) {
    internal::Fail("LoadAccelerators", "the accelerator resource is empty");
    return 0;
  }
  AccelTable &t = Accels();
  // Loading the same table again gives its first handle, so repeated loads do not grow the
  // registry.
  if (auto it = t.byTemplate.find(table); it != t.byTemplate.end())
    return it->second;
  HACCEL handle = t.next++;
  t.tables[handle] = table;
  t.byTemplate[table] = handle;
  return handle;
}

int TranslateAccelerator(HWND hwnd, HACCEL accel, MSG *msg) {
  if (msg == nullptr || !IsWindow(hwnd))
    return 0;
  auto it = Accels().tables.find(accel);
  if (it == Accels().tables.end())
    return 0;
  const ACCEL *hit = Match(*it->second, *msg);
  if (hit == nullptr)
    return 0;
  // As with a menu, the window first sets its items' states; a key whose
  // item is grayed is swallowed without a command.
  if (HMENU menu = GetMenu(hwnd); menu != 0) {
    SendMessage(hwnd, WM_INITMENU, menu, 0);
    UINT state = GetMenuState(menu, hit->cmd, MF_BYCOMMAND);
    // -1 means the menu lacks the command. It has every bit set, so without the first test it
    // would pass for grayed and the key would be swallowed.
    if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0)
      return 1;
  }
  // The 1 in lParam's high word marks the command as coming from an accelerator.
  SendMessage(hwnd, WM_COMMAND, hit->cmd, MAKELPARAM(0, 1));
  return 1;
}

} // namespace win
