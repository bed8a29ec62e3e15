/*
 * Copies strings into movable global blocks and back, holding the lock just for the copy.
 */
#include "tests/support/global_block.h"

#include <algorithm>

HGLOBAL Block(const std::string &bytes) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), static_cast<char *>(GlobalLock(mem)));
  GlobalUnlock(mem);
  return mem;
}

std::string Bytes(HGLOBAL mem) {
  DWORD size = GlobalSize(mem);
  auto bytes = static_cast<const char *>(GlobalLock(mem));
  // The explicit size keeps NUL bytes inside the block.
  std::string copy(bytes, size);
  GlobalUnlock(mem);
  return copy;
}
