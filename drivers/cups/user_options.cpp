// lpoptions through cupsGetDests2/cupsSetDests2.
#include "drivers/cups/user_options.h"

#include "drivers/cups/connection.h"

namespace win::drv::cups {
namespace {

// Changes one destination's saved options inside the full list CUPS returns, then hands the whole
// list back for saving. Dests owns that list and frees it. The entry cupsGetDest finds points into
// the list, so edits made through it are what cupsSetDests2 stores, and it must not be freed on
// its own.
class Dests {
public:
  explicit Dests(http_t *http) : count_(cupsGetDests2(http, &dests_)) {}
  ~Dests() { cupsFreeDests(count_, dests_); }
  int count() const { return count_; }
  cups_dest_t *dests() const { return dests_; }

private:
  // Must stay declared before count_: the cupsGetDests2 call that initializes count_ fills this
  // pointer, and in the reverse order it would be reset to null afterwards.
  cups_dest_t *dests_ = nullptr;
  int count_;
};

} // namespace

bool SaveUserOptions(const std::string &queue, const Choice &choice, std::string &why) {
  Http http = ConnectToServer(1000, why);
  if (!http)
    return false;
  Dests dests(http.get());
  cups_dest_t *dest = cupsGetDest(queue.c_str(), nullptr, dests.count(), dests.dests());
  if (!dest) {
    why = "the print server does not know " + queue + ": " + cupsLastErrorString();
    return false;
  }
  // Older PPD-style names of the same settings would override ours.
  for (const char *old : {"PageSize", "PageRegion", "Resolution", "landscape"})
    dest->num_options = cupsRemoveOption(old, dest->num_options, &dest->options);
  dest->num_options =
      cupsAddOption("media", choice.media.c_str(), dest->num_options, &dest->options);
  dest->num_options = cupsAddOption("orientation-requested", choice.landscape ? "4" : "3",
                                    dest->num_options, &dest->options);
  // A dpi of 0 or less leaves a saved printer-resolution as it was.
  if (choice.dpi > 0) {
    const std::string dpi = std::to_string(choice.dpi) + "dpi";
    dest->num_options =
        cupsAddOption("printer-resolution", dpi.c_str(), dest->num_options, &dest->options);
  }
  if (cupsSetDests2(http.get(), dests.count(), dests.dests()) != 0) {
    why = std::string("cannot save the options: ") + cupsLastErrorString();
    return false;
  }
  return true;
}

} // namespace win::drv::cups
