// The default destination, asked on a connection of its own with a time-out,
// since the server may browse the network or never answer.
#include "drivers/cups/default_queue.h"

#include <cstring>
#include <string>

#include "drivers/cups/connection.h"

namespace win::drv::cups {

int DefaultQueue(char *queue, int size, int timeoutMs) {
  if (queue && size > 0)
    queue[0] = '\0';
  std::string why;
  Http http = ConnectToServer(timeoutMs, why);
  if (!http)
    return -1;
  Dest dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
  if (!dest)
    return httpError(http.get()) != 0 ? -1 : 0;
  const std::size_t length = std::strlen(dest->name);
  if (length == 0)
    return 0;
  if (queue && length < static_cast<std::size_t>(size > 0 ? size : 0))
    std::memcpy(queue, dest->name, length + 1);
  return static_cast<int>(length) + 1;
}

} // namespace win::drv::cups
