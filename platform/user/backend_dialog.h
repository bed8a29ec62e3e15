// The top-level frame of a dialog box, which the back end prepares for the
// USER module's dialog manager: with or without a caption, its client area
// sized in pixels, centred on its owner.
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

// A dialog stays usable while its owner is disabled for it: Qt would
// otherwise disable an owned window along with its owner.
void KeepDialogEnabled(QWidget *frame);

// Lets the window system's answer to a new dialog's activation arrive, so
// that the focus given to its first control is the desktop's focus at once.
void SettleActivation(QWidget *frame);

} // namespace win::qt
