// A window's menu bar, built from its menu records. Choosing an item posts
// WM_COMMAND; before a menu opens the window gets WM_INITMENU and the items
// then show the states the records hold. No action has a shortcut: keys
// become commands only through TranslateAccelerator.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/backend_state.h"
#include "platform/qt/text_codec.h"
#include "platform/user/backend_menu.h"
#include "platform/user/user.h"

namespace win::qt {
namespace {

// Builds a window's menu bar from its menu records, with Fill and AddPopup calling each other for
// nested menus. Each entry except a separator carries its menu handle and position as properties,
// and Refresh uses them to look up the current state. When a popup is about to show, the window is
// told first and the states are read afterwards. The signal handlers keep window handles and check
// them before each message.
constexpr char kMenuProperty[] = "korvanelMenu";
constexpr char kPositionProperty[] = "korvanelPosition";

void Bind(QAction *action, HMENU menu, std::size_t position) {
  action->setProperty(kMenuProperty, static_cast<uint>(menu));
  action->setProperty(kPositionProperty, static_cast<uint>(position));
}

// Separators are never bound, so they have no menu property and are skipped. A state of -1 means
// the lookup found no such item, and the action stays as it was.
void Refresh(QAction *action) {
  QVariant menu = action->property(kMenuProperty);
  if (!menu.isValid())
    return;
  UINT state =
      GetMenuState(menu.toUInt(), action->property(kPositionProperty).toUInt(), MF_BYPOSITION);
  if (state == static_cast<UINT>(-1))
    return;
  action->setEnabled((state & (MF_GRAYED | MF_DISABLED)) == 0);
  // Qt shows a tick only on a checkable action, so this comes before setChecked. An action that is
  // still ticked stays checkable here so that the next line can clear it.
  action->setCheckable((state & MF_CHECKED) != 0 || action->isChecked());
  action->setChecked((state & MF_CHECKED) != 0);
}

// findChildren searches the whole tree below the root, so nested menus are brought up to date as
// well.
void RefreshAll(QWidget *root) {
  for (QAction *action : root->findChildren<QAction *>())
    Refresh(action);
  for (QMenu *menu : root->findChildren<QMenu *>())
    Refresh(menu->menuAction());
}

void Fill(QWidget *target, HWND hwnd, HMENU topMenu, HMENU menu, int depth);

void AddPopup(QWidget *target, HWND hwnd, HMENU topMenu, HMENU owner, std::size_t position,
              const internal::MenuItem &item, int depth) {
  auto *popup = new QMenu(FromLayerText(item.text), target); // owned by its parent
  Bind(popup->menuAction(), owner, position);
  Fill(popup, hwnd, topMenu, item.popup, depth + 1);
  QObject::connect(popup, &QMenu::aboutToShow, popup,
                   [hwnd, topMenu, sub = item.popup, position, popup] {
                     if (!IsWindow(hwnd))
                       return;
                     // SendMessage returns once the window has handled the message, so changes it
                     // makes to its menus are in the records before RefreshAll reads them.
                     SendMessage(hwnd, WM_INITMENU, topMenu, 0);
                     // The window may be destroyed while it handles WM_INITMENU, so it is checked
                     // again.
                     if (IsWindow(hwnd))
                       SendMessage(hwnd, WM_INITMENUPOPUP, sub, static_cast<LPARAM>(position));
                     RefreshAll(popup);
                   });
  target->addAction(popup->menuAction());
}

void Fill(QWidget *target, HWND hwnd, HMENU topMenu, HMENU menu, int depth) {
  const internal::MenuRecord *record = internal::LookupMenu(menu);
  // Ends the recursion for a menu that contains itself. The bar is depth 0 and the popup at depth
  // 8 is still filled; one at depth 9 stays empty.
  if (record == nullptr || depth > 8)
    return;
  // The index counts separators too, so it matches the position GetMenuState expects with
  // MF_BYPOSITION.
  for (std::size_t i = 0; i < record->items.size(); ++i) {
    const internal::MenuItem &item = record->items[i];
    if ((item.flags & MF_SEPARATOR) != 0) {
      auto *separator = new QAction(target); // owned by its parent
      separator->setSeparator(true);
      target->addAction(separator);
      continue;
    }
    if (item.popup != 0) {
      AddPopup(target, hwnd, topMenu, menu, i, item, depth);
      continue;
    }
    auto *action = new QAction(FromLayerText(item.text), target); // owned by its parent
    Bind(action, menu, i);
    // The id is copied, since the reference into the record's items may no longer hold when the
    // item is chosen.
    QObject::connect(action, &QAction::triggered, action, [hwnd, id = item.id] {
      if (IsWindow(hwnd))
        PostMessage(hwnd, WM_COMMAND, id, 0);
    });
    target->addAction(action);
  }
  RefreshAll(target);
}

} // namespace

// Builds a new bar each time instead of changing the old one. If the menu has no record, the bar
// stays empty.
void SetNativeMenu(const internal::WindowRecord &rec) {
  NativeWindow *native = Native(rec.hwnd);
  if (native == nullptr || native->frame == nullptr)
    return;
  Frame *frame = native->frame;
  // Deletion waits for the event loop, as the change may come from a handler of the old bar's own
  // actions.
  if (QMenuBar *old = frame->menuBar(); old != nullptr)
    old->deleteLater();
  auto *bar = new QMenuBar(frame); // owned by the frame
  // Keeps the bar inside the frame on desktops that would move it to a global menu.
  bar->setNativeMenuBar(false);
  Fill(bar, rec.hwnd, rec.menu, rec.menu, 0);
  frame->SetMenuBar(bar);
  bar->show();
}

// Rereads the states only; the windows get no WM_INITMENU from here.
void RefreshNativeMenus() {
  for (auto &[hwnd, native] : State().windows)
    if (native.frame != nullptr && native.frame->menuBar() != nullptr)
      RefreshAll(native.frame->menuBar());
}

} // namespace win::qt
