// The queue's own operations, for the module's loops. Private to the USER
// module.
#pragma once

#include "platform/types.h"

namespace win::internal {

// The messages the keyboard makes, WM_KEYDOWN to WM_SYSCHAR.
constexpr bool IsKeyMessage(UINT message) {
  return message >= WM_KEYDOWN && message <= WM_SYSCHAR;
}

// Takes the next posted message, else a WM_PAINT for a window with an update
// region, matching the filter as GetMessage does. Never a WM_QUIT. False when
// there is nothing (Qt's events are not pumped here).
bool TakeMessage(MSG *msg, HWND hwnd, UINT first, UINT last, bool remove);

// Marks a nested modal loop for as long as it lives: a pending quit is left
// for the outermost GetMessage, which takes it.
class ModalDepth {
public:
  ModalDepth();
  ~ModalDepth();
  ModalDepth(const ModalDepth &) = delete;
  ModalDepth &operator=(const ModalDepth &) = delete;
};

} // namespace win::internal
