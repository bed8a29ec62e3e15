// The top-level frame of a dialog box: with or without a caption, its client
// area sized in pixels, centred on its owner.
#pragma once

#include <string_view>

class QWidget;

namespace win::qt {

struct DialogFrame {
  bool caption;           // a title bar; without one the dialog draws its own border
  std::string_view title; // shown in the title bar, or given to the window manager
  int width;              // the client area, in pixels
  int height;
};

void PrepareDialogFrame(QWidget *frame, QWidget *client, const DialogFrame &how, QWidget *owner);

} // namespace win::qt
