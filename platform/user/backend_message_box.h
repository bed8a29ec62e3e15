// A message box's contents, which the back end builds on the box window's
// surface. The USER module runs the box: its window, its modal loop, its keys.
#pragma once

#include <string_view>

#include "platform/user/backend_window.h"

namespace win::qt {

// The icon of the style, the text (CR LF as line breaks) and the buttons,
// each posting WM_COMMAND with its id to the box when clicked. Sizes and
// centres the box.
bool BuildMessageBox(const internal::WindowRecord &box, std::string_view text, UINT style);
// The id of the box's button that has the focus (0 for none), and moving the
// focus among the buttons.
int FocusedBoxButton(const internal::WindowRecord &box);
void MoveBoxFocus(const internal::WindowRecord &box, int step);

} // namespace win::qt
