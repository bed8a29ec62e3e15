// Modules: shared objects loaded with dlopen, one handle per loaded file,
// counted so that the handle stays valid while it is loaded more than once.
#include <dlfcn.h>

#include <cerrno>
#include <string>

#include "platform/internal/errors.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/kernel.h"

namespace win {
namespace {

struct Module {
  void *library;
  int loads;
};

kernel::HandleTable<Module> &Modules() {
  static kernel::HandleTable<Module> table;
  return table;
}

std::string LastDlError() {
  const char *why = dlerror();
  return why != nullptr ? why : "unknown error";
}

} // namespace

HMODULE LoadLibrary(LPCSTR path) {
  if (path == nullptr || *path == '\0') {
    internal::Fail("LoadLibrary", "no file name", EINVAL);
    return 0;
  }
  // The system directory comes from the environment or the install
  // location: the path is used byte for byte.
  void *library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    internal::Fail("LoadLibrary", LastDlError(), ENOENT);
    return 0;
  }
  // dlopen gives the same library for the same file: so do we.
  HMODULE module = Modules().FindIf([&](UINT, const Module &m) { return m.library == library; });
  if (module != 0) {
    ++Modules().Find(module)->loads;
    return module;
  }
  module = Modules().Add(Module{library, 1});
  if (module == 0) {
    dlclose(library);
    internal::Fail("LoadLibrary", "no free handle", EMFILE);
  }
  return module;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  const Module *m = Modules().Find(module);
  if (m == nullptr) {
    internal::Fail("GetProcAddress", "not a valid module", EBADF);
    return nullptr;
  }
  if (name == nullptr || IS_INTRESOURCE(name)) {
    internal::Fail("GetProcAddress", "entries are found by name only", EINVAL);
    return nullptr;
  }
  dlerror();
  void *entry = dlsym(m->library, name);
  if (entry == nullptr) {
    internal::Fail("GetProcAddress", LastDlError(), ENOENT);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(entry);
}

void FreeLibrary(HMODULE module) {
  Module *m = Modules().Find(module);
  if (m == nullptr) {
    internal::Fail("FreeLibrary", "not a valid module", EBADF);
    return;
  }
  void *library = m->library;
  if (--m->loads == 0)
    Modules().Remove(module);
  if (dlclose(library) != 0)
    internal::Fail("FreeLibrary", LastDlError(), EIO);
}

} // namespace win
