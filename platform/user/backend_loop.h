// The event loop between the USER module and its back end: the back end's
// start, the pumping of its events, termination signals, and the module's
// nested modal loop that a back end's own dialog runs on.
#pragma once

#include <functional>

#include "platform/types.h"

namespace win::internal {

// Creates the QApplication on first use (the first window, box, beep or
// cursor). False when there is no display to run on.
bool EnsureApplication();
// Before that first use: run Qt on its offscreen platform, needing no
// display. False once the application object exists.
bool RunWithoutDisplay();
bool RunsWithoutDisplay();

// A termination signal is a Close: WM_CLOSE to every window of the program
// that has no owner (not the layer's dialogs and boxes), even while a modal
// box has disabled it; a quit when there is no such window.
void PostCloseForSignal();

// The nested modal loop of dialog boxes, message boxes and back-end dialogs.
// Takes messages as GetMessage does and dispatches them (after
// TranslateMessage) until done() is true, or a quit is pending. filter sees
// each message first; returning true consumes it (dialog keyboard handling).
// Returns false when a pending quit ended the loop.
bool RunModalLoop(const std::function<bool()> &done,
                  const std::function<bool(const MSG &)> &filter = {});

// Disables the owner of a modal box for as long as the object lives. Nests:
// a window disabled by two boxes is enabled again by the last one to go. On
// release the owner gets the focus back. Owner 0 is allowed and does nothing.
class ModalOwner {
public:
  explicit ModalOwner(HWND owner);
  ~ModalOwner();
  ModalOwner(const ModalOwner &) = delete;
  ModalOwner &operator=(const ModalOwner &) = delete;

private:
  HWND owner_;
};

} // namespace win::internal

namespace win::qt {

// Runs Qt's event processing once: waiting for an event when wait is true.
void PumpEvents(bool wait);
// From now on SIGTERM, SIGINT and SIGHUP reach the queue as a Close
// (internal::PostCloseForSignal): through a socket notifier once the
// application object is there, else when TakeTerminationSignals is called.
// Without restartCalls, a signal also interrupts a blocking read.
void WatchTerminationSignals(bool restartCalls);
void TakeTerminationSignals();

} // namespace win::qt
