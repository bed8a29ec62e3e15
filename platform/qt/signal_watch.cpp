// SIGTERM, SIGINT and SIGHUP end the program as Close does, through the
// queue: the handler only writes the signal to a pipe, and a socket notifier
// on the pipe's other end hands it to the queue, outside the handler. A job
// that is printing is then torn down by Close, and leaves no spool behind.
// A second SIGINT ends the program at once, as Ctrl-C twice does elsewhere.
#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/internal/errors.h"
#include "platform/internal/termination.h"
#include "platform/user/backend_loop.h"
#include "platform/user/backend_window.h"

namespace win::qt {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the handler: a signal handler can reach nothing
// but a global.
volatile sig_atomic_t signalPipe = -1;
volatile sig_atomic_t signalCame = 0;
int signalReadEnd = -1;

void OnSignal(int signo) {
  const int saved = errno;
  signalCame = 1;
  const unsigned char byte = static_cast<unsigned char>(signo);
  if (signalPipe >= 0) {
    [[maybe_unused]] ssize_t written = ::write(signalPipe, &byte, 1);
  }
  errno = saved;
}

// A back end's own dialog (a driver's setup) belongs to a window's widget: it
// is hidden, which ends its modal loop, and detached, so that the window's
// destruction does not delete a dialog that its caller still owns.
void DismissForeignDialogs() {
  for (QWidget *widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible() || internal::WindowOfWidget(widget) != 0)
      continue;
    widget->hide();
    QWidget *parent = widget->parentWidget();
    if (parent != nullptr && internal::WindowOfWidget(parent) != 0)
      widget->setParent(nullptr, widget->windowFlags());
  }
}

void TakeSignals(int readEnd) {
  unsigned char bytes[64];
  bool any = false;
  for (;;) {
    const ssize_t n = ::read(readEnd, bytes, sizeof bytes);
    if (n > 0) {
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    break;
  }
  if (!any)
    return;
  DismissForeignDialogs();
  internal::PostCloseForSignal();
}

} // namespace

void WatchTerminationSignals(bool restartCalls) {
  if (signalPipe < 0) {
    int ends[2];
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
      internal::Fail("signals", "no pipe for the termination signals", static_cast<DWORD>(errno));
      return;
    }
    signalReadEnd = ends[0];
    signalPipe = ends[1];
    for (int signo : kSignals) {
      struct sigaction old {};
      // A signal ignored from the start (nohup, a background job) stays so.
      if (::sigaction(signo, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
        continue;
      struct sigaction action {};
      action.sa_handler = OnSignal;
      sigemptyset(&action.sa_mask);
      action.sa_flags = restartCalls ? SA_RESTART : 0;
      // The first Ctrl-C asks; the handler then goes, and the next one ends
      // the program even if the first is still being answered.
      if (signo == SIGINT)
        action.sa_flags |= SA_RESETHAND;
      ::sigaction(signo, &action, nullptr);
    }
  }
  // Without Qt, the queue takes the signals each time it looks for events.
  static QSocketNotifier *notifier = nullptr;
  if (notifier != nullptr || QCoreApplication::instance() == nullptr)
    return;
  notifier =
      new QSocketNotifier(signalReadEnd, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                   [] { TakeSignals(signalReadEnd); });
}

void TakeTerminationSignals() {
  if (signalReadEnd >= 0)
    TakeSignals(signalReadEnd);
}

} // namespace win::qt

namespace win::internal {

bool TerminationSignalCame() {
  return qt::signalCame != 0;
}

int TerminationSignalFd() {
  return qt::signalReadEnd;
}

} // namespace win::internal
