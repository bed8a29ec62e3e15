// Bounded connections to the CUPS server.
#include "drivers/cups/connection.h"

#include <string>

#include "platform/internal/errors.h"

namespace win::drv::cups {

Http ConnectToServer(int timeoutMs) {
  Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         timeoutMs, nullptr));
  if (!http) {
    internal::Fail("CUPS", std::string("cannot reach the print server ") + cupsServer() + ": " +
                               cupsLastErrorString());
    return nullptr;
  }
  // Returning 0 from the callback gives up instead of waiting again.
  httpSetTimeout(
      http.get(), timeoutMs / 1000.0, [](http_t *, void *) { return 0; }, nullptr);
  return http;
}

Dest NamedDest(http_t *http, const char *queue) {
  Dest dest(cupsGetNamedDest(http, queue, nullptr));
  if (!dest)
    internal::Fail("CUPS", std::string("no printer ") + queue + ": " + cupsLastErrorString());
  return dest;
}

} // namespace win::drv::cups
