// Telling a binary file from a text by its first bytes.
#include "text/binary_file.h"

#include <cstring>

#include "text/text_load.h"

namespace {

constexpr UINT PROBE_BYTES = 65536;

// Whether a UTF-16 text (its mark included) holds a NUL character: a code
// unit of two zero bytes, which lie at the same place in either order.
BOOL HoldsNulUnit(const BYTE *bytes, UINT count) {
  for (UINT i = 2; i + 1 < count; i += 2) {
    if (bytes[i] == 0 && bytes[i + 1] == 0)
      return TRUE;
  }
  return FALSE;
}

} // namespace

BOOL IsBinaryFile(LPCSTR path) {
  HFILE hFile = _lopen(path, OF_READ);
  if (hFile == HFILE_ERROR)
    return FALSE;
  BYTE probe[PROBE_BYTES];
  UINT count = 0;
  while (count < PROBE_BYTES) {
    UINT wRead = _lread(hFile, probe + count, PROBE_BYTES - count);
    if (wRead == READ_ERROR || wRead == 0)
      break;
    count += wRead;
  }
  _lclose(hFile);
  if (MarkedCoding(probe, count) != CODING_BYTES)
    return HoldsNulUnit(probe, count);
  return std::memchr(probe, 0, count) != nullptr;
}
