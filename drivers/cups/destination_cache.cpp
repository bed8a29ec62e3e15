// The destination cache and its worker thread.
#include "drivers/cups/destination_cache.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/internal/errors.h"

namespace win::drv::cups {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFirstAnswerWait = std::chrono::milliseconds(1200);
constexpr auto kStaleAfter = std::chrono::seconds(3);

struct Entry {
  std::optional<Destination> dest;
  std::string why; // when dest is missing
  Clock::time_point fetched{};
  unsigned generation = 0; // how many answers came
  bool requested = false;
};

class Cache {
public:
  Cache() : worker_([this] { run(); }) {}
  ~Cache() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }

  // Called on the caller's thread, which may record the failure.
  std::optional<Destination> get(const std::string &queue, bool fresh) {
    std::optional<Destination> dest;
    std::string why;
    {
      std::unique_lock lock(mutex_);
      look(lock, queue, fresh);
      const Entry &entry = entries_[queue];
      dest = entry.dest;
      why = entry.generation == 0 ? "the print server did not answer in time" : entry.why;
    }
    if (!dest)
      internal::Fail("CUPS", why);
    return dest;
  }

private:
  void look(std::unique_lock<std::mutex> &lock, const std::string &queue, bool fresh) {
    Entry &entry = entries_[queue];
    if (fresh && entry.requested) {
      // An answer on its way may predate what the caller just changed.
      const unsigned inFlight = entry.generation;
      answered_.wait_for(lock, kFirstAnswerWait,
                         [&] { return entry.generation != inFlight || stopping_; });
    }
    const bool known = entry.generation > 0;
    if (known && !fresh) {
      if (Clock::now() - entry.fetched > kStaleAfter)
        request(queue, entry);
      return;
    }
    const unsigned seen = entry.generation;
    request(queue, entry);
    answered_.wait_for(lock, kFirstAnswerWait,
                       [&] { return entry.generation != seen || stopping_; });
  }

  void request(const std::string &queue, Entry &entry) {
    if (entry.requested)
      return;
    entry.requested = true;
    pending_.push_back(queue);
    wake_.notify_all();
  }

  void run() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
      if (stopping_)
        return;
      const std::string queue = pending_.front();
      pending_.pop_front();
      lock.unlock();
      std::string why;
      std::optional<Destination> dest = QueryDestination(queue, why);
      lock.lock();
      Entry &entry = entries_[queue];
      entry.dest = std::move(dest);
      entry.why = std::move(why);
      entry.fetched = Clock::now();
      entry.requested = false;
      ++entry.generation;
      answered_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable answered_;
  std::map<std::string, Entry> entries_;
  std::deque<std::string> pending_;
  bool stopping_ = false;
  std::thread worker_; // last: it starts once the rest exists
};

Cache &TheCache() {
  static Cache cache;
  return cache;
}

} // namespace

std::optional<Destination> CachedDestination(const std::string &queue) {
  return TheCache().get(queue, false);
}

std::optional<Destination> RefreshDestination(const std::string &queue) {
  return TheCache().get(queue, true);
}

} // namespace win::drv::cups
