// The termination signals (SIGTERM, SIGINT, SIGHUP) as a blocking read of
// the kernel sees them: a read of a terminal or a pipe must end on one, which
// the queue then takes as a Close.
#pragma once

namespace win::internal {

// True once a termination signal has come; it stays true.
bool TerminationSignalCame();
// Readable from the moment a signal comes until the queue takes it: a read
// polls it beside its own descriptor. -1 while the signals are not watched.
int TerminationSignalFd();

} // namespace win::internal
