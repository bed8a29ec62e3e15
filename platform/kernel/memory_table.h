// Moveable memory blocks behind handles, shared by the global and the local
// heap (each has its own table). A lock hands out the block's current memory
// and keeps it alive until the matching unlock, so a block reallocated or
// freed while locked leaves every holder its snapshot.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/kernel/handle_table.h"

namespace win::kernel {

// One allocation from the C heap; resizing keeps the bytes it had.
class Memory {
public:
  static std::shared_ptr<Memory> Make(DWORD bytes, bool zero);
  explicit Memory(BYTE *bytes) : bytes_(bytes) {}
  ~Memory();
  Memory(const Memory &) = delete;
  Memory &operator=(const Memory &) = delete;

  BYTE *data() const { return bytes_; }
  bool Resize(DWORD bytes);

private:
  BYTE *bytes_;
};

class MemoryTable {
public:
  // prefix names the family in failure reports ("Global", "Local").
  explicit MemoryTable(std::string_view prefix) : prefix_(prefix) {}

  HANDLE Alloc(UINT flags, DWORD bytes);
  // A block over bytes that the caller keeps alive (a resource); it cannot
  // be reallocated.
  HANDLE AllocBorrowed(const void *bytes, DWORD size);
  HANDLE ReAlloc(HANDLE mem, DWORD bytes, UINT flags);
  LPVOID Lock(HANDLE mem);
  BOOL Unlock(HANDLE mem);
  DWORD Size(HANDLE mem) const;
  HANDLE Free(HANDLE mem);
  bool IsBorrowed(HANDLE mem) const;

private:
  struct Block {
    std::shared_ptr<Memory> memory; // null for a borrowed block
    const BYTE *borrowed = nullptr;
    DWORD size = 0;
    // What each outstanding lock gave out, innermost last.
    std::vector<std::shared_ptr<Memory>> locks;
    // Freed while locked: only the pending unlocks may still name it.
    bool freed = false;
  };

  Block *Live(HANDLE mem, std::string_view op) const;
  bool Refuse(std::string_view op, std::string_view why, DWORD code) const;

  std::string_view prefix_;
  HandleTable<Block> blocks_;
};

// The two heaps.
MemoryTable &GlobalHeap();
MemoryTable &LocalHeap();

// The allocation fault seam: the next n allocations or growing
// reallocations fail, in either heap.
void InjectAllocationFailures(int n);

} // namespace win::kernel
