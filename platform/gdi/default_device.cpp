// The default printer when system.ini names none, and the watch that tells
// the windows when the resulting [windows] device= value changes.
//
// The CUPS driver names the default queue; it is loaded only when the
// default is first needed, so a system.ini that names a printer never
// brings libcups in. CUPS may take its time to answer (or never, when no
// server runs), so a thread of its own asks the driver every few seconds
// and keeps the answer; the main thread only reads that answer, waiting for
// it at most about a second, once.
#include "platform/internal/default_device.h"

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

#include "platform/gdi/driver_loader.h"
#include "platform/internal/errors.h"
#include "platform/internal/notify.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_folder.h"

namespace win::internal {
namespace {

constexpr char kPdfDevice[] = "PDF Printer,PDF,PDF:";
constexpr char kCupsDriver[] = "CUPS";
constexpr int kAnswerTimeoutMs = 1000;
constexpr auto kFirstAnswerWait = std::chrono::milliseconds(1000);
constexpr auto kCheckInterval = std::chrono::seconds(3);

using DefaultQueueProc = int (*)(char *queue, int size, int timeoutMs);

// The default queue as the driver names it, or "" when there is none or no
// server answers. Runs on the worker thread: it touches nothing of the layer.
std::string AskDefaultQueue(DefaultQueueProc ask) {
  char queue[256] = "";
  const int result = ask(queue, sizeof queue, kAnswerTimeoutMs);
  if (result <= 0 || result > static_cast<int>(sizeof queue))
    return {};
  std::string name(queue);
  // The program splits the device value at commas: such a name cannot work.
  if (name.find(',') != std::string::npos)
    name.clear();
  return name;
}

// Set once the cache below is gone at exit: a watcher that outlives it must
// not reach it.
std::atomic<bool> cupsDefaultGone{false};

class CupsDefault {
public:
  // On the main thread: the driver is loaded there, and asked on the worker.
  explicit CupsDefault(DefaultQueueProc ask) : ask_(ask) {
    if (ask_)
      worker_ = std::thread([this] { run(); });
  }
  ~CupsDefault() {
    cupsDefaultGone = true;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
      worker_.join();
  }

  // The cached queue; the first call waits a moment for the first answer.
  std::string queue() {
    std::unique_lock lock(mutex_);
    if (ask_ && !answered_ && !waited_) {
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
      std::string queue = AskDefaultQueue(ask_);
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
  DefaultQueueProc ask_;
  std::thread worker_; // last: it starts once the rest exists
};

// The driver's way to name its default queue, or nullptr (the PDF printer
// then stands in) when the driver is missing or cannot say.
DefaultQueueProc CupsDefaultQueueProc() {
  const drv::PrinterDriver *driver = gdi::LoadPrinterDriver(kCupsDriver);
  return driver ? driver->defaultQueue : nullptr;
}

// Made when the default is first needed: only then is the driver loaded.
CupsDefault &TheCupsDefault() {
  static CupsDefault cupsDefault(CupsDefaultQueueProc());
  return cupsDefault;
}

bool cupsDefaultMade = false;

CupsDefault &UsedCupsDefault() {
  cupsDefaultMade = true;
  return TheCupsDefault();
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
    hookCupsDefault();
  }
  ~DeviceWatcher() override {
    if (hooked_ && !cupsDefaultGone)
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

  // A new CUPS default matters only once the default is in use; until then
  // the driver is not even loaded.
  void hookCupsDefault() {
    if (hooked_ || !cupsDefaultMade)
      return;
    hooked_ = true;
    TheCupsDefault().onChange([this] {
      // From the worker thread: the check itself runs on the main thread.
      QMetaObject::invokeMethod(
          this, [this] { recheck(); }, Qt::QueuedConnection);
    });
  }

  void recheck() {
    std::string now = EffectiveDevice();
    hookCupsDefault();
    if (now == last_)
      return;
    last_ = std::move(now);
    BroadcastWinIniChange("windows");
  }

  QFileSystemWatcher watcher_;
  std::string last_;
  bool hooked_ = false;
};

} // namespace

std::string DefaultDeviceString() {
  const std::string queue = UsedCupsDefault().queue();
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
