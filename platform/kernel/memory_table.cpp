// Moveable memory blocks and their lock snapshots.
#include "platform/kernel/memory_table.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/internal/errors.h"

namespace win::kernel {
namespace {

int injectedFailures = 0;

bool TakeInjectedFailure() {
  if (injectedFailures <= 0)
    return false;
  --injectedFailures;
  return true;
}

// malloc(0) may give null; every block has at least one byte behind it.
std::size_t Backing(DWORD bytes) {
  return bytes == 0 ? 1 : bytes;
}

// Blocks this large (a long text) are worth the kernel's huge pages, which
// fault in far fewer times as the block is first written.
constexpr std::size_t HUGE_PAGE = 2u << 20;

// Advises the huge pages that lie wholly inside a block, where the kernel
// allows it; a kernel that does not is no failure.
void AdviseHugePages(void *raw, std::size_t bytes) {
  if (bytes < 2 * HUGE_PAGE)
    return;
  auto begin = reinterpret_cast<std::uintptr_t>(raw);
  std::uintptr_t first = (begin + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
  std::uintptr_t end = (begin + bytes) & ~(HUGE_PAGE - 1);
  if (end > first)
    madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
}

} // namespace

void InjectAllocationFailures(int n) {
  injectedFailures = n > 0 ? n : 0;
}

std::shared_ptr<Memory> Memory::Make(DWORD bytes, bool zero) {
  if (TakeInjectedFailure())
    return nullptr;
  void *raw = zero ? std::calloc(Backing(bytes), 1) : std::malloc(Backing(bytes));
  if (raw == nullptr)
    return nullptr;
  AdviseHugePages(raw, bytes);
  return std::make_shared<Memory>(static_cast<BYTE *>(raw));
}

Memory::~Memory() {
  std::free(bytes_);
}

bool Memory::Resize(DWORD bytes) {
  void *moved = std::realloc(bytes_, Backing(bytes));
  if (moved == nullptr)
    return false;
  AdviseHugePages(moved, bytes);
  bytes_ = static_cast<BYTE *>(moved);
  return true;
}

bool MemoryTable::Refuse(std::string_view op, std::string_view why, DWORD code) const {
  std::string where(prefix_);
  where += op;
  return internal::Fail(where, why, code);
}

MemoryTable::Block *MemoryTable::Live(HANDLE mem, std::string_view op) const {
  Block *block = blocks_.Find(mem);
  if (block == nullptr || block->freed) {
    Refuse(op, "not a valid handle", EBADF);
    return nullptr;
  }
  return block;
}

HANDLE MemoryTable::Alloc(UINT flags, DWORD bytes) {
  Block block;
  block.memory = Memory::Make(bytes, (flags & GMEM_ZEROINIT) != 0);
  if (!block.memory) {
    Refuse("Alloc", "out of memory", ENOMEM);
    return 0;
  }
  block.size = bytes;
  HANDLE mem = blocks_.Add(std::move(block));
  if (mem == 0)
    Refuse("Alloc", "no free handle", EMFILE);
  return mem;
}

HANDLE MemoryTable::AllocBorrowed(const void *bytes, DWORD size) {
  Block block;
  block.borrowed = static_cast<const BYTE *>(bytes);
  block.size = size;
  HANDLE mem = blocks_.Add(std::move(block));
  if (mem == 0)
    Refuse("Alloc", "no free handle", EMFILE);
  return mem;
}

HANDLE MemoryTable::ReAlloc(HANDLE mem, DWORD bytes, UINT flags) {
  Block *block = Live(mem, "ReAlloc");
  if (block == nullptr)
    return 0;
  if (block->borrowed != nullptr) {
    Refuse("ReAlloc", "a resource cannot be resized", EPERM);
    return 0;
  }
  DWORD old = block->size;
  if (bytes <= old) {
    // A shrink needs no new memory, so it cannot fail: when the C heap
    // will not shrink in place the block keeps its larger backing.
    if (block->memory.use_count() == 1)
      block->memory->Resize(bytes);
    block->size = bytes;
    return mem;
  }
  if (TakeInjectedFailure()) {
    Refuse("ReAlloc", "out of memory", ENOMEM);
    return 0;
  }
  if (block->memory.use_count() == 1) {
    // Nobody holds the current memory: grow it where it is.
    if (!block->memory->Resize(bytes)) {
      Refuse("ReAlloc", "out of memory", ENOMEM);
      return 0;
    }
  } else {
    // A lock holds the current memory: it stays as it is for that holder.
    void *raw = std::malloc(bytes);
    if (raw == nullptr) {
      Refuse("ReAlloc", "out of memory", ENOMEM);
      return 0;
    }
    auto moved = std::make_shared<Memory>(static_cast<BYTE *>(raw));
    std::memcpy(moved->data(), block->memory->data(), old);
    block->memory = std::move(moved);
  }
  if (flags & GMEM_ZEROINIT)
    std::memset(block->memory->data() + old, 0, bytes - old);
  block->size = bytes;
  return mem;
}

LPVOID MemoryTable::Lock(HANDLE mem) {
  Block *block = Live(mem, "Lock");
  if (block == nullptr)
    return nullptr;
  block->locks.push_back(block->memory);
  if (block->borrowed != nullptr)
    return const_cast<BYTE *>(block->borrowed);
  return block->memory->data();
}

BOOL MemoryTable::Unlock(HANDLE mem) {
  Block *block = blocks_.Find(mem);
  if (block == nullptr || block->locks.empty()) {
    Refuse("Unlock", block == nullptr ? "not a valid handle" : "not locked", EBADF);
    return FALSE;
  }
  block->locks.pop_back();
  if (block->freed && block->locks.empty()) {
    blocks_.Remove(mem);
    return FALSE;
  }
  return block->locks.empty() ? FALSE : TRUE;
}

DWORD MemoryTable::Size(HANDLE mem) const {
  Block *block = Live(mem, "Size");
  return block == nullptr ? 0 : block->size;
}

HANDLE MemoryTable::Free(HANDLE mem) {
  if (mem == 0)
    return 0; // freeing nothing is harmless, as free(NULL) is
  Block *block = Live(mem, "Free");
  if (block == nullptr)
    return mem;
  if (block->locks.empty()) {
    blocks_.Remove(mem);
  } else {
    // The holders keep their memory; the handle is gone for everything but
    // their unlocks.
    block->freed = true;
    block->memory.reset();
  }
  return 0;
}

bool MemoryTable::IsBorrowed(HANDLE mem) const {
  Block *block = blocks_.Find(mem);
  return block != nullptr && !block->freed && block->borrowed != nullptr;
}

} // namespace win::kernel
