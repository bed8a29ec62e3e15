// Global and local memory: two heaps of moveable blocks, each with its own
// handle table.
#include "platform/kernel/kernel.h"
#include "platform/kernel/memory_table.h"

namespace win {

namespace kernel {
// Built on the first call, so code that runs during another file's static initialization can
// already allocate. The name prefixes failure reports: a refused Lock here is reported as
// "GlobalLock".
MemoryTable &GlobalHeap() {
  static MemoryTable heap("Global");
  return heap;
}
// A separate table numbers its handles on its own, so one value can be live in both heaps and name
// different blocks: a handle must go back to the family that made it.
MemoryTable &LocalHeap() {
  static MemoryTable heap("Local");
  return heap;
}
} // namespace kernel

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  return kernel::GlobalHeap().Alloc(flags, bytes);
}
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags) {
  return kernel::GlobalHeap().ReAlloc(mem, bytes, flags);
}
LPVOID GlobalLock(HGLOBAL mem) {
  return kernel::GlobalHeap().Lock(mem);
}
BOOL GlobalUnlock(HGLOBAL mem) {
  return kernel::GlobalHeap().Unlock(mem);
}
DWORD GlobalSize(HGLOBAL mem) {
  return kernel::GlobalHeap().Size(mem);
}
HGLOBAL GlobalFree(HGLOBAL mem) {
  return kernel::GlobalHeap().Free(mem);
}

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
  return kernel::LocalHeap().Alloc(flags, bytes);
}
HLOCAL LocalReAlloc(HLOCAL mem, UINT bytes, UINT flags) {
  return kernel::LocalHeap().ReAlloc(mem, bytes, flags);
}
LPVOID LocalLock(HLOCAL mem) {
  return kernel::LocalHeap().Lock(mem);
}
BOOL LocalUnlock(HLOCAL mem) {
  return kernel::LocalHeap().Unlock(mem);
}
// 0 is the answer both for a zero-byte block and for a refused handle; only the refusal records a
// failure.
UINT LocalSize(HLOCAL mem) {
  return kernel::LocalHeap().Size(mem);
}
HLOCAL LocalFree(HLOCAL mem) {
  return kernel::LocalHeap().Free(mem);
}

} // namespace win
