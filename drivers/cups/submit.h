// Handing a finished PDF to CUPS as one job.
#pragma once

#include <filesystem>

#include "drivers/common/document.h"
#include "drivers/cups/destination.h"

namespace win::drv::cups {

// What a printer context asks of its jobs beyond the destination's media and
// resolution: set by its DEVMODE for that context alone.
struct JobOptions {
  bool orientationSet = false; // orientation-requested, from dest.landscape
};

// Sends the spool to the queue, titled with the document name, asking the
// abort query between chunks. A job that stops once it exists on the server
// is cancelled there. > 0 when the job is submitted (jobId then names it on
// the server), else an SP_* code.
int SubmitPdf(const Destination &dest, const JobOptions &job, const std::filesystem::path &spool,
              const Document &doc, int *jobId);

} // namespace win::drv::cups
