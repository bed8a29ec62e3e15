// Resources of an instance: found by type and name (strings without regard
// to case, or numbers), loaded as global blocks over the script's bytes.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/internal/errors.h"
#include "platform/internal/instance.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/memory_table.h"
#include "platform/kernel/strings.h"

namespace win {
namespace {

// Searches an instance's resource script entry by entry and gives out handles from one table
// shared by all instances. A handle from FindResource leads back, through Resolve, to its entry
// for LoadResource and SizeofResource, and only together with the instance it was found for.
// LockResource and FreeResource take the global block that LoadResource returns, not the resource
// handle. LoadString needs no handle and reads the entry directly. The table keeps pointers to the
// script's entries and never drops them, so a script must outlive the use of its handles.
struct FoundResource {
  HINSTANCE inst;
  const RESOURCE *entry;
};

kernel::HandleTable<FoundResource> &Found() {
  static kernel::HandleTable<FoundResource> table;
  return table;
}

// A type or a name as given: a number (MAKEINTRESOURCE, 0 included) or a
// string.
bool SameId(LPCSTR wanted, LPCSTR have) {
  // A number equals only the same number, never a string that spells it. A null pointer counts as
  // the number 0, so the string comparison below never meets one.
  if (IS_INTRESOURCE(wanted) || IS_INTRESOURCE(have))
    return wanted == have;
  return kernel::EqualNoCase(wanted, have);
}

const RESOURCE *FindEntry(HINSTANCE inst, LPCSTR name, LPCSTR type) {
  const RESOURCESCRIPT *script = internal::InstanceResources(inst);
  if (script == nullptr) {
    internal::Fail("FindResource", "not a valid instance", EBADF);
    return nullptr;
  }
  // The first match in script order wins when a type and name occur twice.
  for (std::size_t i = 0; i < script->count; ++i) {
    const RESOURCE &entry = script->entries[i];
    if (SameId(type, entry.type) && SameId(name, entry.name))
      return &entry;
  }
  internal::Fail("FindResource", "no such resource", ENOENT);
  return nullptr;
}

const FoundResource *Resolve(HINSTANCE inst, HRSRC res, std::string_view op) {
  const FoundResource *found = Found().Find(res);
  if (found == nullptr || found->inst != inst) {
    internal::Fail(op, "not a resource of this instance", EBADF);
    return nullptr;
  }
  return found;
}

// The bytes of a string resource, without its NUL.
std::string_view StringOf(const RESOURCE &entry) {
  auto text = static_cast<const char *>(entry.data);
  if (text == nullptr)
    return {};
  // A size of 0 means that the text runs to its NUL; otherwise the size bounds the search, and the
  // text may fill it with no NUL at all.
  return {text, entry.size != 0 ? strnlen(text, entry.size) : std::strlen(text)};
}

} // namespace

HRSRC FindResource(HINSTANCE inst, LPCSTR name, LPCSTR type) {
  const RESOURCE *entry = FindEntry(inst, name, type);
  if (entry == nullptr)
    return 0;
  // One handle per resource: looking it up again gives the same handle.
  HRSRC res = Found().FindIf([&](UINT, const FoundResource &f) { return f.entry == entry; });
  if (res == 0)
    res = Found().Add(FoundResource{inst, entry});
  if (res == 0)
    internal::Fail("FindResource", "no free handle", EMFILE);
  return res;
}

HGLOBAL LoadResource(HINSTANCE inst, HRSRC res) {
  const FoundResource *found = Resolve(inst, res, "LoadResource");
  if (found == nullptr)
    return 0;
  return kernel::GlobalHeap().AllocBorrowed(found->entry->data,
                                            static_cast<DWORD>(found->entry->size));
}

LPVOID LockResource(HGLOBAL res) {
  return GlobalLock(res);
}

BOOL FreeResource(HGLOBAL res) {
  // Only blocks made over resource bytes are freed here; another global handle is refused and
  // stays as it was.
  if (!kernel::GlobalHeap().IsBorrowed(res))
    return internal::Fail("FreeResource", "not a loaded resource", EBADF);
  return GlobalFree(res) == 0 ? TRUE : FALSE;
}

DWORD SizeofResource(HINSTANCE inst, HRSRC res) {
  const FoundResource *found = Resolve(inst, res, "SizeofResource");
  // 0 stands for a refused handle, but also for an entry that records no size.
  return found == nullptr ? 0 : static_cast<DWORD>(found->entry->size);
}

int LoadString(HINSTANCE inst, UINT id, LPSTR out, int size) {
  // The cast to WORD below would cut a larger id, so that 0x10001 would find string 1.
  if (out == nullptr || size <= 0 || id > 0xFFFF)
    return 0;
  // Emptied before the search, so a caller that ignores the result 0 still has a valid string.
  out[0] = '\0';
  const RESOURCE *entry = FindEntry(inst, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_STRING);
  if (entry == nullptr)
    return 0;
  std::string_view text = StringOf(*entry);
  // One byte is kept for the NUL: "Hello" with size 4 gives "Hel" and returns 3.
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

} // namespace win
