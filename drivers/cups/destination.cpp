// Reading a destination's media and resolution through libcups.
#include "drivers/cups/destination.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "drivers/common/paper.h"
#include "drivers/cups/connection.h"

namespace win::drv::cups {
namespace {

constexpr int kQueryTimeoutMs = 1000;
constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;

// The English names of the common sizes, for a language whose catalogue
// CUPS lacks: in the C locale it names no size at all.
struct MediaName {
  std::string_view pwg;
  const char *name;
};
constexpr MediaName kMediaNames[] = {
    {"na_letter_8.5x11in", "US Letter"},
    {"na_legal_8.5x14in", "US Legal"},
    {"na_executive_7.25x10.5in", "Executive"},
    {"iso_a3_297x420mm", "A3"},
    {"iso_a4_210x297mm", "A4"},
    {"iso_a5_148x210mm", "A5"},
    {"iso_a6_105x148mm", "A6"},
    {"iso_b5_176x250mm", "B5"},
    {"jis_b5_182x257mm", "JIS B5"},
    {"na_number-10_4.125x9.5in", "Envelope #10"},
    {"na_monarch_3.875x7.5in", "Envelope Monarch"},
    {"iso_dl_110x220mm", "Envelope DL"},
    {"iso_c5_162x229mm", "Envelope C5"},
};

// What cupsLocalizeDestMedia gives for a size it has no name for: its
// measures, in inches when they are whole quarters of one, else in mm.
std::string MeasuresOnly(const cups_size_t &size) {
  char text[64];
  if (size.width % 635 == 0 && size.length % 635 == 0)
    std::snprintf(text, sizeof text, "%g x %g \"", size.width / 2540.0, size.length / 2540.0);
  else
    std::snprintf(text, sizeof text, "%d x %d mm", (size.width + 50) / 100,
                  (size.length + 50) / 100);
  return text;
}

// CUPS's name for the media ("US Letter", and " (Borderless)" and the like
// after it); where it gave only the measures of a size we know by name, that
// name takes their place.
std::string LabelOf(http_t *http, cups_dest_t *dest, cups_dinfo_t *info, cups_size_t size) {
  const char *localized = cupsLocalizeDestMedia(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
  std::string label = localized ? localized : size.media;
  const std::string measures = MeasuresOnly(size);
  if (!label.starts_with(measures))
    return label;
  for (const MediaName &known : kMediaNames) {
    if (known.pwg == size.media)
      return known.name + label.substr(measures.size());
  }
  return label;
}

Media MediaOf(http_t *http, cups_dest_t *dest, cups_dinfo_t *info, cups_size_t size) {
  const auto pt = [](int hundredthsMm) { return hundredthsMm * kPointsPerHundredthMm; };
  return {size.media, LabelOf(http, dest, info, size),
          Sheet{pt(size.width), pt(size.length), pt(size.left), pt(size.top), pt(size.right),
                pt(size.bottom)}};
}

// "600dpi", "600x600dpi"; 0 when it is not a resolution.
int DpiFromOption(const char *value) {
  if (!value)
    return 0;
  char *end = nullptr;
  const long x = std::strtol(value, &end, 10);
  if (end && *end == 'x')
    std::strtol(end + 1, &end, 10);
  return end && std::strcmp(end, "dpi") == 0 ? CheckedDpi(x) : 0;
}

int DpiOfAttribute(ipp_attribute_t *attr, int index) {
  ipp_res_t units;
  int yres = 0;
  const int xres = ippGetResolution(attr, index, &yres, &units);
  return CheckedDpi(units == IPP_RES_PER_CM ? static_cast<long>(xres * 2.54 + 0.5) : xres);
}

Media ChosenMedia(http_t *http, cups_dest_t *dest, cups_dinfo_t *info) {
  cups_size_t size{};
  // A PPD-style PageSize option names the media too.
  const char *pageSize = cupsGetOption("PageSize", dest->num_options, dest->options);
  if ((!cupsGetOption("media", dest->num_options, dest->options) && pageSize &&
       cupsGetDestMediaByName(http, dest, info, pageSize, CUPS_MEDIA_FLAGS_DEFAULT, &size)) ||
      cupsGetDestMediaDefault(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size))
    return MediaOf(http, dest, info, size);
  // A destination that names no media prints on the system paper.
  const Paper paper = SystemPaper();
  return {paper.name, paper.name, BorderedSheet(paper)};
}

bool IsLandscape(http_t *http, cups_dest_t *dest, cups_dinfo_t *info) {
  if (const char *v = cupsGetOption("orientation-requested", dest->num_options, dest->options))
    return std::strcmp(v, "4") == 0 || std::strcmp(v, "landscape") == 0;
  if (cupsGetOption("landscape", dest->num_options, dest->options))
    return true;
  ipp_attribute_t *attr = cupsFindDestDefault(http, dest, info, "orientation-requested");
  return attr && ippGetInteger(attr, 0) == IPP_ORIENT_LANDSCAPE;
}

int Resolution(http_t *http, cups_dest_t *dest, cups_dinfo_t *info) {
  if (int dpi =
          DpiFromOption(cupsGetOption("printer-resolution", dest->num_options, dest->options)))
    return dpi;
  if (int dpi = DpiFromOption(cupsGetOption("Resolution", dest->num_options, dest->options)))
    return dpi;
  if (ipp_attribute_t *attr = cupsFindDestDefault(http, dest, info, "printer-resolution"))
    return DpiOfAttribute(attr, 0);
  return kDefaultDpi;
}

} // namespace

std::optional<Destination> QueryDestination(const std::string &queue, std::string &why) {
  Http http = ConnectToServer(kQueryTimeoutMs, why);
  if (!http)
    return std::nullopt;
  Dest dest = NamedDest(http.get(), queue.c_str(), why);
  if (!dest)
    return std::nullopt;
  DestInfo info(cupsCopyDestInfo(http.get(), dest.get()));
  if (!info) {
    why = "cannot ask " + queue + " for its media: " + cupsLastErrorString();
    return std::nullopt;
  }
  Destination d;
  d.queue = queue;
  d.media = ChosenMedia(http.get(), dest.get(), info.get());
  d.landscape = IsLandscape(http.get(), dest.get(), info.get());
  d.dpi = Resolution(http.get(), dest.get(), info.get());
  const int count =
      cupsGetDestMediaCount(http.get(), dest.get(), info.get(), CUPS_MEDIA_FLAGS_DEFAULT);
  for (int i = 0; i < count; ++i) {
    cups_size_t size{};
    if (cupsGetDestMediaByIndex(http.get(), dest.get(), info.get(), i, CUPS_MEDIA_FLAGS_DEFAULT,
                                &size))
      d.supportedMedia.push_back(MediaOf(http.get(), dest.get(), info.get(), size));
  }
  if (ipp_attribute_t *attr =
          cupsFindDestSupported(http.get(), dest.get(), info.get(), "printer-resolution")) {
    for (int i = 0; i < ippGetCount(attr); ++i)
      d.supportedDpi.push_back(DpiOfAttribute(attr, i));
  }
  if (std::find(d.supportedDpi.begin(), d.supportedDpi.end(), d.dpi) == d.supportedDpi.end())
    d.supportedDpi.push_back(d.dpi);
  std::sort(d.supportedDpi.begin(), d.supportedDpi.end());
  return d;
}

Sheet SheetOf(const Destination &dest) {
  return dest.landscape ? Landscape(dest.media.sheet) : dest.media.sheet;
}

} // namespace win::drv::cups
