// Finished pages waiting to be written, compressed meanwhile on worker
// threads. Pages come out in the order they went in. The threads touch only
// the pages' bytes: everything else stays on the program's thread. They
// are stopped and joined when the queue goes, and when the process exits
// with a queue still open.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "drivers/common/pdf/deflater.h"

namespace win::pdfwriter {

class PageQueue {
public:
  // threads 0: each page is compressed as it comes, on the caller's thread.
  PageQueue(int threads, Codec codec, int level);
  ~PageQueue();
  PageQueue(const PageQueue &) = delete;
  PageQueue &operator=(const PageQueue &) = delete;

  void push(std::string content);
  // The oldest page, compressed: false when none is waiting, or (with wait
  // false) when the oldest is not done yet.
  bool pop(std::string &compressed, bool wait);
  std::size_t size() const;
  // Drops every page not yet taken and joins the threads; later pushes
  // compress on the caller's thread.
  void stop();

  // The threads a writer uses unless told: the machine's cores, at most 8.
  static int DefaultThreads();

private:
  struct Page {
    std::string content;
    std::string compressed;
    bool started = false;
    bool done = false;
  };
  void work();

  mutable std::mutex mutex_;
  std::condition_variable ready_; // a page was pushed, or the queue stops
  std::condition_variable done_;  // a page was compressed
  std::deque<std::shared_ptr<Page>> pages_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
  Codec codec_;
  int level_;
  std::unique_ptr<Deflater> inline_; // for a queue without threads
};

} // namespace win::pdfwriter
