// A CUPS printer context's own paper and orientation.
#include "drivers/cups/run_mode.h"

#include <cmath>

#include <cups/cups.h>

#include "drivers/common/dev_mode.h"
#include "drivers/common/paper.h"
#include "platform/internal/errors.h"

namespace win::drv::cups {
namespace {

constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;
// Sizes within this of each other are one paper (A4 is 595.28 points wide,
// and often given as 595).
constexpr double kSamePaperPt = 2.0;

bool SameSize(const Sheet &sheet, const Paper &paper) {
  return std::abs(sheet.widthPt - paper.widthPt) < kSamePaperPt &&
         std::abs(sheet.heightPt - paper.heightPt) < kSamePaperPt;
}

double Margins(const Sheet &s) {
  return s.marginLeftPt + s.marginRightPt + s.marginTopPt + s.marginBottomPt;
}

// The queue's media for the paper: by its PWG name, else by its size; of
// several, the one with margins (a borderless variant prints to the edge
// only when asked to).
std::optional<Media> MediaFor(const Destination &dest, const Paper &paper, const char *pwgName) {
  const Media *best = nullptr;
  for (const Media &m : dest.supportedMedia) {
    if (m.name != pwgName && !SameSize(m.sheet, paper))
      continue;
    if (!best || Margins(m.sheet) > Margins(best->sheet))
      best = &m;
  }
  if (best)
    return *best;
  // A queue that lists no media at all takes what it is given.
  if (dest.supportedMedia.empty())
    return Media{pwgName, paper.name, BorderedSheet(paper)};
  return std::nullopt;
}

std::string MediaLabels(const Destination &dest) {
  std::string labels;
  for (const Media &m : dest.supportedMedia)
    labels += (labels.empty() ? "" : ", ") + m.label;
  return labels;
}

} // namespace

bool ApplyMode(const DEVMODE &mode, Destination &dest, JobOptions &job) {
  if (!CheckMode(mode, DM_ORIENTATION | DM_PAPERSIZE, "CUPS"))
    return false;
  if (mode.dmFields & DM_PAPERSIZE) {
    const Paper paper = *PaperOfCode(mode.dmPaperSize);
    pwg_media_t *pwg =
        pwgMediaForSize(static_cast<int>(std::lround(paper.widthPt / kPointsPerHundredthMm)),
                        static_cast<int>(std::lround(paper.heightPt / kPointsPerHundredthMm)));
    std::optional<Media> media = pwg ? MediaFor(dest, paper, pwg->pwg) : std::nullopt;
    if (!media)
      return internal::Fail("CUPS", "the queue " + dest.queue + " has no " + paper.name +
                                        " paper; it has " + MediaLabels(dest));
    dest.media = std::move(*media);
  }
  if (mode.dmFields & DM_ORIENTATION) {
    dest.landscape = mode.dmOrientation == DMORIENT_LANDSCAPE;
    job.orientationSet = true;
  }
  return true;
}

} // namespace win::drv::cups
