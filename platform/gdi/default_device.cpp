// The default printer when system.ini names none, and the watch that tells
// the windows when the resulting [windows] device= value changes.
//
// CUPS may take its time to answer (or never, when no server runs), so a
// thread of its own asks it every few seconds and keeps the answer; the main
// thread only reads that answer, waiting for it at most about a second, once.
#include "platform/internal/default_device.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/internal/errors.h"
#include "platform/internal/notify.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_folder.h"

namespace win::internal {
namespace {

constexpr char kPdfDevice[] = "PDF Printer,PDF,PDF:";
constexpr int kAnswerTimeoutMs = 1000;
constexpr auto kFirstAnswerWait = std::chrono::milliseconds(1000);
constexpr auto kCheckInterval = std::chrono::seconds(3);

// The CUPS default destination, or "" when there is none or no server
// answers. Runs on the worker thread: it touches nothing of the layer.
std::string AskCupsDefault() {
  http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kAnswerTimeoutMs, nullptr);
  if (!http)
    return {};
  httpSetTimeout(
      http, kAnswerTimeoutMs / 1000.0, [](http_t *, void *) { return 0; }, nullptr);
  std::string queue;
  if (cups_dest_t *dest = cupsGetNamedDest(http, nullptr, nullptr)) {
    queue = dest->name;
    cupsFreeDests(1, dest);
  }
  httpClose(http);
  // The program splits the device value at commas: such a name cannot work.
  if (queue.find(',') != std::string::npos)
    queue.clear();
  return queue;
}

// Set once the cache below is gone at exit: a watcher that outlives it must
// not reach it.
std::atomic<bool> cupsDefaultGone{false};

class CupsDefault {
public:
  CupsDefault() : worker_([this] { run(); }) {}
  ~CupsDefault() {
    cupsDefaultGone = true;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }

  // The cached queue; the first call waits a moment for the first answer.
  std::string queue() {
    std::unique_lock lock(mutex_);
    if (!answered_ && !waited_) {
      answeredCv_.wait_for(lock, kFirstAnswerWait, [this] { return answered_; });
      waited_ = true;
    }
    return queue_;
  }

  // Called on the worker thread when the answer changes.
  void onChange(std::function<void()> notify) {
    std::lock_guard lock(mutex_);
    notify_ = std::move(notify);
  }

private:
  void run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      lock.unlock();
      std::string queue = AskCupsDefault();
      lock.lock();
      const bool changed = answered_ && queue != queue_;
      queue_ = std::move(queue);
      answered_ = true;
      answeredCv_.notify_all();
      if (changed && notify_)
        notify_();
      wake_.wait_for(lock, kCheckInterval, [this] { return stopping_; });
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable answeredCv_;
  std::string queue_;
  bool answered_ = false;
  bool waited_ = false;
  bool stopping_ = false;
  std::function<void()> notify_;
  std::thread worker_; // last: it starts once the rest exists
};

CupsDefault &TheCupsDefault() {
  static CupsDefault cupsDefault;
  return cupsDefault;
}

// [windows] device= as the program reads it.
std::string EffectiveDevice() {
  char value[512] = "";
  GetProfileString("windows", "device", "", value, sizeof value);
  return value[0] ? std::string(value) : DefaultDeviceString();
}

QString SystemProfile() {
  return QString::fromStdString(kernel::SystemProfilePath());
}

// Lives on the main thread, owned by the application object.
class DeviceWatcher : public QObject {
public:
  explicit DeviceWatcher(QObject *parent) : QObject(parent), last_(EffectiveDevice()) {
    // The parent folder too, to see the profile's folder appear.
    watcher_.addPath(QFileInfo(QFileInfo(SystemProfile()).path()).path());
    watchPaths();
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { recheck(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
      watchPaths(); // a file renamed over system.ini is a new file
      recheck();
    });
    TheCupsDefault().onChange([this] {
      // From the worker thread: the check itself runs on the main thread.
      QMetaObject::invokeMethod(
          this, [this] { recheck(); }, Qt::QueuedConnection);
    });
  }
  ~DeviceWatcher() override {
    if (!cupsDefaultGone)
      TheCupsDefault().onChange(nullptr);
  }

private:
  void watchPaths() {
    const QString profile = SystemProfile();
    for (const QString &path : {QFileInfo(profile).path(), profile}) {
      if (QFileInfo::exists(path) && !watcher_.files().contains(path) &&
          !watcher_.directories().contains(path))
        watcher_.addPath(path);
    }
  }

  void recheck() {
    std::string now = EffectiveDevice();
    if (now == last_)
      return;
    last_ = std::move(now);
    BroadcastWinIniChange("windows");
  }

  QFileSystemWatcher watcher_;
  std::string last_;
};

} // namespace

std::string DefaultDeviceString() {
  const std::string queue = TheCupsDefault().queue();
  return queue.empty() ? std::string(kPdfDevice) : queue + ",CUPS,CUPS:";
}

void StartDefaultDeviceWatch() {
  static bool started = false;
  QCoreApplication *app = QCoreApplication::instance();
  if (started)
    return;
  if (!app) {
    Fail("StartDefaultDeviceWatch", "no application object to watch from");
    return;
  }
  started = true;
  // Owned by the application: it goes when the application goes.
  new DeviceWatcher(app);
}

} // namespace win::internal
