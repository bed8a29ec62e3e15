// Loading printer driver modules.
#include "platform/gdi/driver_loader.h"

#include <map>
#include <string>

#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"

namespace win::gdi {
namespace {

// The name comes from the system profile: it may name a module in the
// drivers' folder and nothing else.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) {
    return false;
  }
  for (char c : name) {
    // No dot or slash gets through, so the path Load builds stays in the drivers' folder: PS-2_a
    // passes, while ../X and A.DRV do not.
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) {
      return false;
    }
  }
  return true;
}

std::string DriverFolder() {
  char dir[4096] = {};
  const UINT length = GetSystemDirectory(dir, sizeof dir);
  return std::string(dir, length);
}

const drv::PrinterDriver *Load(const std::string &name) {
  const std::string path = DriverFolder() + "/" + name + ".DRV";
  // Modules stay loaded: every later context of this driver reuses them.
  HMODULE module = LoadLibrary(path.c_str());
  if (!module) {
    internal::Fail("CreateDC", "cannot load the printer driver " + path);
    return nullptr;
  }
  auto entry = reinterpret_cast<GETPRINTERDRIVERPROC>(GetProcAddress(module, "GetPrinterDriver"));
  const drv::PrinterDriver *driver = entry ? entry() : nullptr;
  if (!driver) {
    internal::Fail("CreateDC", path + " has no GetPrinterDriver entry");
    return nullptr;
  }
  // Tested before any function slot is read, since another version may lay the table out
  // differently.
  if (driver->version != drv::DRIVER_VERSION) {
    internal::Fail("CreateDC", path + " is a driver of another interface version");
    return nullptr;
  }
  // Of the function slots, only these three are sure to be set in a returned table; callers must
  // test the others for null.
  if (!driver->open || !driver->close || !driver->geometry) {
    internal::Fail("CreateDC", path + " lacks a mandatory driver entry");
    return nullptr;
  }
  return driver;
}

} // namespace

const drv::PrinterDriver *LoadPrinterDriver(std::string_view name) {
  if (!IsPlainName(name)) {
    internal::Fail("CreateDC", "the driver name is empty or not a plain module name");
    return nullptr;
  }
  // Keys keep their case, so PS and ps get separate entries. The tables belong to the modules, so
  // the pointers hold only while those stay loaded.
  static std::map<std::string, const drv::PrinterDriver *> loaded;
  std::string key(name);
  if (auto it = loaded.find(key); it != loaded.end()) {
    return it->second;
  }
  const drv::PrinterDriver *driver = Load(key);
  // A failure is not remembered: the next call tries the module again and reports again.
  if (driver) {
    loaded.emplace(std::move(key), driver);
  }
  return driver;
}

} // namespace win::gdi

namespace win {

BOOL IsPrinterDriverName(LPCSTR driver) {
  // Null is tested first because a string_view cannot be built from it. Only the form of the name
  // is judged; no module is loaded.
  return driver != nullptr && gdi::IsPlainName(driver) ? TRUE : FALSE;
}

} // namespace win
