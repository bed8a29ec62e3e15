// Bounded connections to the CUPS server.
#include "drivers/cups/connection.h"

#include <string>

namespace win::drv::cups {

Http ConnectToServer(int timeoutMs, std::string &why) {
  Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         timeoutMs, nullptr));
  if (!http) {
    why =
        std::string("cannot reach the print server ") + cupsServer() + ": " + cupsLastErrorString();
    return nullptr;
  }
  // Returning 0 from the callback gives up instead of waiting again.
  httpSetTimeout(
      http.get(), timeoutMs / 1000.0, [](http_t *, void *) { return 0; }, nullptr);
  return http;
}

Dest NamedDest(http_t *http, const char *queue, std::string &why) {
  Dest dest(cupsGetNamedDest(http, queue, nullptr));
  if (!dest)
    why = std::string("no printer ") + queue + " on the print server: " + cupsLastErrorString();
  return dest;
}

} // namespace win::drv::cups
