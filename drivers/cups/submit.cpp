// Job submission: Create-Job, Send-Document, and Cancel-Job when it stops.
#include "drivers/cups/submit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "drivers/cups/connection.h"
#include "platform/internal/errors.h"

namespace win::drv::cups {
namespace {

// A slow server may take a while to take a large file, but not forever.
constexpr int kSubmitTimeoutMs = 5000;
constexpr std::size_t kChunkBytes = 64 * 1024;

class Options {
public:
  ~Options() { cupsFreeOptions(count_, options_); }
  void add(const char *name, const std::string &value) {
    count_ = cupsAddOption(name, value.c_str(), count_, &options_);
  }
  int count() const { return count_; }
  cups_option_t *get() const { return options_; }

private:
  int count_ = 0;
  cups_option_t *options_ = nullptr;
};

struct FileGuard {
  int fd;
  ~FileGuard() {
    if (fd >= 0)
      ::close(fd);
  }
};

bool Failed(ipp_status_t status) {
  return status > IPP_STATUS_OK_EVENTS_COMPLETE;
}

void CancelJob(cups_dest_t *dest, int jobId) {
  // The job's own connection may be the one that broke.
  std::string why;
  Http http = ConnectToServer(1000, why);
  if (!http)
    internal::Fail("CUPS", why);
  else if (Failed(cupsCancelDestJob(http.get(), dest, jobId)))
    internal::Fail("CUPS",
                   "cannot cancel job " + std::to_string(jobId) + ": " + cupsLastErrorString());
}

} // namespace

int SubmitPdf(const Destination &d, const JobOptions &job, const std::filesystem::path &spool,
              const Document &doc, int *submittedJob) {
  const FileGuard file{::open(spool.c_str(), O_RDONLY | O_CLOEXEC)};
  const int fd = file.fd;
  if (fd < 0)
    return internal::Fail("CUPS", "cannot read the spool: " + std::string(std::strerror(errno))),
           SP_ERROR;
  std::string why;
  Http http = ConnectToServer(kSubmitTimeoutMs, why);
  // The reason reaches the user: it names the queue.
  if (!http)
    return internal::Fail("CUPS", "cannot send the job to " + d.queue + ": " + why), SP_ERROR;
  Dest dest = NamedDest(http.get(), d.queue.c_str(), why);
  if (!dest)
    return internal::Fail("CUPS", why), SP_ERROR;
  DestInfo info(cupsCopyDestInfo(http.get(), dest.get()));
  if (!info)
    return internal::Fail("CUPS", "cannot ask " + d.queue + ": " + cupsLastErrorString()), SP_ERROR;

  // The pages already have the sheet's size and turn; the media tells the
  // printer which paper to take. An orientation the context was given goes
  // with them, over what the user's options say.
  Options options;
  options.add("media", d.media.name);
  options.add("printer-resolution", std::to_string(d.dpi) + "dpi");
  if (job.orientationSet)
    options.add("orientation-requested", d.landscape ? "4" : "3");
  const std::string title = doc.title().empty() ? "Untitled" : doc.title();
  int jobId = 0;
  if (Failed(cupsCreateDestJob(http.get(), dest.get(), info.get(), &jobId, title.c_str(),
                               options.count(), options.get())) ||
      jobId <= 0)
    return internal::Fail("CUPS",
                          "cannot create a job on " + d.queue + ": " + cupsLastErrorString()),
           SP_ERROR;

  const auto stop = [&](int code, const std::string &why) {
    if (!why.empty())
      internal::Fail("CUPS", why);
    http.reset();
    CancelJob(dest.get(), jobId);
    return code;
  };
  if (cupsStartDestDocument(http.get(), dest.get(), info.get(), jobId, title.c_str(),
                            CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE)
    return stop(SP_ERROR, "cannot send the document to " + d.queue + ": " + cupsLastErrorString());
  char buffer[kChunkBytes];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return stop(SP_ERROR, "cannot read the spool: " + std::string(std::strerror(errno)));
    if (n == 0)
      break;
    if (cupsWriteRequestData(http.get(), buffer, static_cast<size_t>(n)) != HTTP_STATUS_CONTINUE)
      return stop(SP_ERROR,
                  "cannot send the document to " + d.queue + ": " + cupsLastErrorString());
    if (!doc.ask(0))
      return stop(SP_APPABORT, "");
  }
  if (Failed(cupsFinishDestDocument(http.get(), dest.get(), info.get())))
    return stop(SP_ERROR,
                "the print server refused the document: " + std::string(cupsLastErrorString()));
  *submittedJob = jobId;
  return 1;
}

} // namespace win::drv::cups
