// The queue's test seam: run everything that is pending, as the program's
// loop would.
#include "platform/testing/seams.h"
#include "platform/user/backend_loop.h"
#include "platform/user/queue_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win::test {

void PumpMessages() {
  for (;;) {
    qt::PumpEvents(false);
    MSG msg;
    if (!internal::TakeMessage(&msg, 0, 0, 0, true))
      return;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

bool StartBackEnd() {
  return internal::EnsureApplication();
}

} // namespace win::test
