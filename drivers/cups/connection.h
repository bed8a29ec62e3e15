// Connections to the CUPS server that never wait without end: a time-out for
// connecting, and one for every answer.
#pragma once

#include <cups/cups.h>

#include <memory>
#include <string>

namespace win::drv::cups {

struct HttpClose {
  void operator()(http_t *http) const { httpClose(http); }
};
struct DestFree {
  void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoFree {
  void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};
using Http = std::unique_ptr<http_t, HttpClose>;
using Dest = std::unique_ptr<cups_dest_t, DestFree>;
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoFree>;

// These run on worker threads too, so they report a failure in why rather
// than recording it.
// The connection answers within timeoutMs or gives up; nullptr on failure.
Http ConnectToServer(int timeoutMs, std::string &why);
// The queue with the user's saved options, or nullptr.
Dest NamedDest(http_t *http, const char *queue, std::string &why);

} // namespace win::drv::cups
