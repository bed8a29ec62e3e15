// The worker threads of a PDF job.
#include "drivers/common/pdf/page_queue.h"

#include <algorithm>
#include <cstdlib>

namespace win::pdfwriter {
namespace {

// The queues of this process that still have threads. An exit that skips
// their owners (Qt calls exit() when the X server goes away) stops them
// here, before the process tears down what the threads might reach. Never
// freed: it must outlive every static destructor.
struct LiveQueues {
  std::mutex mutex;
  std::vector<PageQueue *> queues;
};

LiveQueues &Live();

void StopLiveQueues() {
  LiveQueues &live = Live();
  std::vector<PageQueue *> queues;
  {
    std::lock_guard lock(live.mutex);
    queues = live.queues;
  }
  for (PageQueue *queue : queues) {
    queue->stop();
  }
}

LiveQueues &Live() {
  static auto *live = new LiveQueues;
  static const bool atExit = std::atexit(StopLiveQueues) == 0;
  (void)atExit;
  return *live;
}

void Forget(PageQueue *queue) {
  LiveQueues &live = Live();
  std::lock_guard lock(live.mutex);
  live.queues.erase(std::remove(live.queues.begin(), live.queues.end(), queue), live.queues.end());
}

} // namespace

int PageQueue::DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 8u));
}

PageQueue::PageQueue(int threads, Codec codec, int level) : codec_(codec), level_(level) {
  if (threads <= 0) {
    inline_ = std::make_unique<Deflater>(codec_, level_);
    return;
  }
  {
    LiveQueues &live = Live();
    std::lock_guard lock(live.mutex);
    live.queues.push_back(this);
  }
  for (int i = 0; i < threads; ++i) {
    threads_.emplace_back([this] { work(); });
  }
}

PageQueue::~PageQueue() {
  stop();
}

void PageQueue::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    pages_.clear();
  }
  ready_.notify_all();
  for (std::thread &t : threads_) {
    if (t.joinable()) {
      t.join();
    }
  }
  if (!threads_.empty()) {
    threads_.clear();
    Forget(this);
  }
  std::lock_guard lock(mutex_);
  if (!inline_) {
    inline_ = std::make_unique<Deflater>(codec_, level_);
  }
}

void PageQueue::work() {
  Deflater deflater(codec_, level_);
  std::unique_lock lock(mutex_);
  while (true) {
    ready_.wait(lock, [this] {
      return stopping_ ||
             std::any_of(pages_.begin(), pages_.end(), [](const auto &p) { return !p->started; });
    });
    if (stopping_) {
      return;
    }
    std::shared_ptr<Page> page =
        *std::find_if(pages_.begin(), pages_.end(), [](const auto &p) { return !p->started; });
    page->started = true;
    lock.unlock();
    // The page is this thread's alone until it is marked done; a stop
    // that drops it leaves it to this shared pointer.
    std::string compressed;
    deflater.compress(page->content, compressed);
    lock.lock();
    page->compressed = std::move(compressed);
    page->content = std::string();
    page->done = true;
    done_.notify_all();
  }
}

void PageQueue::push(std::string content) {
  auto page = std::make_shared<Page>();
  std::unique_lock lock(mutex_);
  if (inline_) {
    lock.unlock();
    inline_->compress(content, page->compressed);
    page->started = page->done = true;
    lock.lock();
    pages_.push_back(std::move(page));
    return;
  }
  page->content = std::move(content);
  pages_.push_back(std::move(page));
  lock.unlock();
  ready_.notify_one();
}

bool PageQueue::pop(std::string &compressed, bool wait) {
  std::unique_lock lock(mutex_);
  if (pages_.empty()) {
    return false;
  }
  if (wait) {
    done_.wait(lock, [this] { return pages_.empty() || pages_.front()->done; });
  }
  if (pages_.empty() || !pages_.front()->done) {
    return false;
  }
  compressed = std::move(pages_.front()->compressed);
  pages_.pop_front();
  return true;
}

std::size_t PageQueue::size() const {
  std::lock_guard lock(mutex_);
  return pages_.size();
}

} // namespace win::pdfwriter
