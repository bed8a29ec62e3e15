// What a CUPS destination tells about its paper, margins and resolution.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drivers/common/page_geometry.h"

namespace win::drv::cups {

struct Media {
  std::string name;  // the PWG name CUPS knows it by, e.g. "iso_a4_210x297mm"
  std::string label; // for people, e.g. "A4"
  Sheet sheet;       // portrait, with the printer's margins
};

struct Destination {
  std::string queue;
  Media media; // the user's choice, else the printer's default
  bool landscape = false;
  int dpi = kDefaultDpi;
  std::vector<Media> supportedMedia;
  std::vector<int> supportedDpi;
};

// Asks the server, within about a second per request; nullopt with the
// reason in why. Safe on any thread: it touches no state of the layer.
std::optional<Destination> QueryDestination(const std::string &queue, std::string &why);
Sheet SheetOf(const Destination &dest);

} // namespace win::drv::cups
