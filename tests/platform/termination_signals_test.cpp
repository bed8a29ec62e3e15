// SIGTERM, SIGINT and SIGHUP as a read sees them: standard input's read ends
// on one, a file's read does not; and a second SIGINT ends the process at
// once. Each case runs in a child, since signal handling is the process's.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "platform/api.h"
#include "platform/user/backend_loop.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr UINT kReadError = static_cast<UINT>(-1);

// Runs body in a child with the signals watched as --print watches them;
// gives its wait status. A child still running after a while is killed
// (SIGALRM), so a read that never ends fails the test instead of hanging it.
int InChild(const std::function<int()> &body) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(20);
    win::qt::WatchTerminationSignals(false);
    _exit(body());
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return status;
}

std::string Described(int status) {
  if (WIFEXITED(status))
    return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// What a child's body reports through its exit status.
enum Outcome : int { kAsExpected = 0, kWrong = 1, kNoStdin = 2 };

// Standard input is an open pipe whose writer never closes it: without the
// signal the read would wait for ever.
TEST(TerminationSignals, EndAReadOfStandardInputButNotOfAFile) {
  TempFolder dir;
  const std::string file = dir.Write("whole.txt", "the whole text\n");
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signo));
    const int status = InChild([&] {
      int ends[2];
      if (pipe(ends) != 0 || dup2(ends[0], STDIN_FILENO) < 0)
        return int{kNoStdin};
      HFILE input = OpenStandardInput();
      if (input == HFILE_ERROR)
        return int{kNoStdin};
      raise(signo); // before the read: the handler has run when it starts
      char buffer[64];
      SetLastError(0);
      if (_lread(input, buffer, sizeof buffer) != kReadError || GetLastError() != EINTR)
        return int{kWrong};
      // A file read after the signal still gives the whole file.
      HFILE text = _lopen(file.c_str(), OF_READ);
      const UINT n = _lread(text, buffer, sizeof buffer);
      return n == 15 && std::string(buffer, n) == "the whole text\n" ? int{kAsExpected}
                                                                     : int{kWrong};
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kAsExpected) << Described(status);
  }
}

// The first Ctrl-C is answered through the queue; the second one ends the
// process there and then, even when the first is not answered yet.
TEST(TerminationSignals, ASecondSigintEndsTheProcessAtOnce) {
  const int status = InChild([] {
    raise(SIGINT);
    raise(SIGINT);
    return int{kWrong};
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << Described(status);

  // SIGTERM and SIGHUP are always answered through the queue.
  const int other = InChild([] {
    raise(SIGTERM);
    raise(SIGTERM);
    raise(SIGHUP);
    return int{kAsExpected};
  });
  EXPECT_TRUE(WIFEXITED(other) && WEXITSTATUS(other) == kAsExpected) << Described(other);
}

} // namespace
