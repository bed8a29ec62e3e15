// Global and local memory handles.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "platform/api.h"
#include "platform/testing/seams.h"

namespace {

// Checks the Global and Local memory calls, in which a handle is a small number and the bytes are
// reached through a lock. Filled supplies a block of known bytes, so a test can tell after a
// resize, a failure or a free which contents survived. FailAllocations makes a given number of
// coming allocations fail; TearDown sets it to 0 so that a leftover failure does not hit the next
// test.
class KernelMemory : public testing::Test {
protected:
  void TearDown() override { test::FailAllocations(0); }

  // Call it with no failure pending, since the locked pointer goes straight to memset.
  static HGLOBAL Filled(DWORD size, char byte) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memset(GlobalLock(mem), byte, size);
    GlobalUnlock(mem);
    return mem;
  }
};

TEST_F(KernelMemory, SizeIsExactAndZeroInitZeroes) {
  // Size 0 still has to give a real handle and a non-null lock, and 65536 is the first size that
  // 16 bits cannot hold.
  for (DWORD size : {0u, 1u, 5000u, 65536u, 3u * 1024 * 1024 + 7}) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    ASSERT_NE(mem, 0u) << size;
    EXPECT_LE(mem, 0xFFFFu);
    EXPECT_EQ(GlobalSize(mem), size);
    auto bytes = static_cast<const BYTE *>(GlobalLock(mem));
    ASSERT_NE(bytes, nullptr);
    for (DWORD i = 0; i < size; ++i)
      ASSERT_EQ(bytes[i], 0) << size << " at " << i;
    GlobalUnlock(mem);
    EXPECT_EQ(GlobalFree(mem), 0u);
  }
}

TEST_F(KernelMemory, ReAllocKeepsTheContentAndZeroesWhatItAdds) {
  HGLOBAL mem = Filled(100, 'a');
  // The handle stays the same although the block grows from 100 to 200000 bytes, so callers need
  // not store a new one.
  ASSERT_EQ(GlobalReAlloc(mem, 200000, GMEM_MOVEABLE | GMEM_ZEROINIT), mem);
  EXPECT_EQ(GlobalSize(mem), 200000u);
  auto bytes = static_cast<const BYTE *>(GlobalLock(mem));
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(bytes[i], 'a');
  for (int i = 100; i < 200000; ++i)
    ASSERT_EQ(bytes[i], 0) << i;
  GlobalUnlock(mem);

  // Shrinking with no flags keeps the start.
  ASSERT_EQ(GlobalReAlloc(mem, 10, 0), mem);
  EXPECT_EQ(GlobalSize(mem), 10u);
  EXPECT_EQ(std::memcmp(GlobalLock(mem), "aaaaaaaaaa", 10), 0);
  GlobalUnlock(mem);
  GlobalFree(mem);
}

TEST_F(KernelMemory, AFailedAllocationOrGrowthChangesNothing) {
  // The GlobalAlloc below uses up this one failure, so Filled succeeds again afterwards.
  test::FailAllocations(1);
  SetLastError(0);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 10), 0u);
  EXPECT_NE(GetLastError(), 0u);

  HGLOBAL mem = Filled(64, 'x');
  // One failure is for the GlobalReAlloc and one for the LocalAlloc: both families draw on the
  // same count.
  test::FailAllocations(2);
  EXPECT_EQ(GlobalReAlloc(mem, 128, GMEM_MOVEABLE | GMEM_ZEROINIT), 0u);
  EXPECT_EQ(LocalAlloc(LMEM_MOVEABLE, 8), 0u);
  EXPECT_EQ(GlobalSize(mem), 64u);
  auto bytes = static_cast<const BYTE *>(GlobalLock(mem));
  for (int i = 0; i < 64; ++i)
    ASSERT_EQ(bytes[i], 'x');
  GlobalUnlock(mem);

  // A shrink needs no memory: it still works.
  test::FailAllocations(1);
  EXPECT_EQ(GlobalReAlloc(mem, 32, 0), mem);
  EXPECT_EQ(GlobalSize(mem), 32u);
  GlobalFree(mem);
  // The shrink may have left its failure unused, and the next allocation would then run into it.
  test::FailAllocations(0);
  HGLOBAL after = GlobalAlloc(GMEM_MOVEABLE, 10);
  EXPECT_NE(after, 0u);
  GlobalFree(after);
}

TEST_F(KernelMemory, AStaleOrBogusHandleIsRefused) {
  HGLOBAL mem = Filled(16, 'z');
  ASSERT_EQ(GlobalFree(mem), 0u);
  // The last value does not fit in 16 bits; cut down to them it would be 0x2345, so it must be
  // refused as a whole.
  for (HGLOBAL bad : {mem, HGLOBAL{0}, HGLOBAL{0xFFFF}, HGLOBAL{0x12345}}) {
    EXPECT_EQ(GlobalLock(bad), nullptr) << bad;
    EXPECT_FALSE(GlobalUnlock(bad)) << bad;
    EXPECT_EQ(GlobalSize(bad), 0u) << bad;
    EXPECT_EQ(GlobalReAlloc(bad, 32, 0), 0u) << bad;
  }
  // GlobalFree returns 0 for success and hands the handle back when it refuses.
  EXPECT_EQ(GlobalFree(mem), mem);
  EXPECT_EQ(GlobalFree(0), 0u); // freeing nothing is harmless

  // A just-freed value is not handed out again soon.
  std::vector<HGLOBAL> later;
  for (int i = 0; i < 1000; ++i) {
    later.push_back(GlobalAlloc(GMEM_MOVEABLE, 1));
    EXPECT_NE(later.back(), mem);
  }
  for (HGLOBAL h : later)
    GlobalFree(h);
}

TEST_F(KernelMemory, AFullTableRefusesAndThenReusesTheOldestFreedValues) {
  std::vector<HLOCAL> all;
  // Allocates until the table is full, which shows as a handle of 0.
  for (HLOCAL h; (h = LocalAlloc(LMEM_FIXED, 1)) != 0;)
    all.push_back(h);
  EXPECT_GE(all.size(), 60000u);
  EXPECT_EQ(std::set<HLOCAL>(all.begin(), all.end()).size(), all.size());
  EXPECT_EQ(LocalFree(all[10]), 0u);
  EXPECT_EQ(LocalFree(all[20]), 0u);
  // Just two values are free at this point, so the new handle must be one of them.
  HLOCAL reused = LocalAlloc(LMEM_FIXED, 1);
  EXPECT_TRUE(reused == all[10] || reused == all[20]) << reused;
  all.push_back(reused);
  // The list now has the reused value twice and one that is already free; LocalFree refuses those,
  // so the loop can pass over them.
  for (HLOCAL h : all)
    LocalFree(h);
}

TEST_F(KernelMemory, AHolderKeepsItsSnapshotThroughReAllocAndFree) {
  HGLOBAL mem = Filled(8, 'o');
  auto held = static_cast<char *>(GlobalLock(mem));

  // Grown while locked: the holder still reads the old bytes; a new lock
  // sees the grown block.
  ASSERT_EQ(GlobalReAlloc(mem, 1 << 20, GMEM_MOVEABLE | GMEM_ZEROINIT), mem);
  auto grown = static_cast<char *>(GlobalLock(mem));
  // The write goes to the grown copy alone, which the check of held then proves.
  grown[0] = 'n';
  EXPECT_EQ(std::string(held, 8), "oooooooo");
  EXPECT_EQ(grown[1], 'o');
  EXPECT_EQ(grown[100], 0);
  EXPECT_TRUE(GlobalUnlock(mem)); // the outer lock is still out

  // Freed while locked: the handle is gone, the holder's bytes are not.
  EXPECT_EQ(GlobalFree(mem), 0u);
  EXPECT_EQ(GlobalLock(mem), nullptr);
  EXPECT_EQ(GlobalSize(mem), 0u);
  EXPECT_EQ(std::string(held, 8), "oooooooo");
  // FALSE means that no lock is left, not that the call failed. The handle is already freed, yet
  // this unlock still counts; held must not be read after it.
  EXPECT_FALSE(GlobalUnlock(mem)); // the last unlock releases the memory
  EXPECT_FALSE(GlobalUnlock(mem));
}

TEST_F(KernelMemory, LocksPairLastInFirstOut) {
  HGLOBAL mem = Filled(4, '1');
  auto first = static_cast<char *>(GlobalLock(mem));
  ASSERT_EQ(GlobalReAlloc(mem, 4000, 0), mem);
  // This lock stays out as well, so the 4000-byte block is locked twice; the '2' is carried over
  // into the 8000-byte block.
  static_cast<char *>(GlobalLock(mem))[0] = '2';
  auto second = static_cast<char *>(GlobalLock(mem));
  ASSERT_EQ(GlobalReAlloc(mem, 8000, 0), mem);
  auto third = static_cast<char *>(GlobalLock(mem));
  EXPECT_EQ(first[0], '1');
  EXPECT_EQ(second[0], '2');
  EXPECT_EQ(third[0], '2');
  // Four locks are out; the first (oldest) memory lives until the last
  // unlock.
  EXPECT_TRUE(GlobalUnlock(mem));
  // The unlock before gave up the 8000-byte block; this one and the next give up the two locks on
  // the 4000-byte block.
  EXPECT_TRUE(GlobalUnlock(mem));
  EXPECT_TRUE(GlobalUnlock(mem));
  EXPECT_EQ(first[0], '1');
  EXPECT_FALSE(GlobalUnlock(mem));
  EXPECT_EQ(GlobalSize(mem), 8000u);
  GlobalFree(mem);
}

TEST_F(KernelMemory, LocalMemoryFollowsTheSameRules) {
  HLOCAL mem = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 5000);
  ASSERT_NE(mem, 0u);
  EXPECT_EQ(LocalSize(mem), 5000u);
  auto table = static_cast<BYTE *>(LocalLock(mem));
  EXPECT_EQ(table[4999], 0);
  table[0] = 7;
  EXPECT_FALSE(LocalUnlock(mem));
  // Zeroing applies to the added bytes 5000 to 5999 alone, so the 7 at the start must survive.
  ASSERT_EQ(LocalReAlloc(mem, 6000, LMEM_ZEROINIT), mem);
  EXPECT_EQ(static_cast<BYTE *>(LocalLock(mem))[0], 7);
  LocalUnlock(mem);
  EXPECT_EQ(LocalFree(mem), 0u);
  EXPECT_EQ(LocalLock(mem), nullptr);
  EXPECT_EQ(LocalFree(mem), mem);
}

} // namespace
