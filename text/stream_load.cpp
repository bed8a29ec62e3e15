// A text read from a stream whose length is not known in advance (standard
// input): the block grows as the bytes come, then is converted as a file is.
#include "text/textstore.h"

namespace {

constexpr UINT STREAM_CHUNK = 65536;
constexpr UINT READ_FAILED = static_cast<UINT>(-1);
// Room for the content and its terminator in a DWORD-sized block.
constexpr DWORD MAX_STREAM = 0xFFFFFFFEu;

BOOL GrowFor(HGLOBAL hStore, DWORD dwWanted) {
  DWORD dwSize = GlobalSize(hStore);
  if (dwSize >= dwWanted)
    return TRUE;
  DWORD dwNew = dwSize > MAX_STREAM / 2 ? MAX_STREAM : dwSize * 2;
  if (dwNew < dwWanted)
    dwNew = dwWanted;
  return GlobalReAlloc(hStore, dwNew, GMEM_MOVEABLE | GMEM_ZEROINIT) != 0;
}

} // namespace

HGLOBAL LoadTextStream(HFILE hFile) {
  HGLOBAL hStore = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, STREAM_CHUNK + 1);
  if (!hStore)
    return 0;
  DWORD dwLength = 0;
  for (;;) {
    UINT wChunk = MAX_STREAM - dwLength < STREAM_CHUNK ? MAX_STREAM - dwLength : STREAM_CHUNK;
    // A stream of 4 GiB or more is refused, as such a file is.
    if (wChunk == 0 || !GrowFor(hStore, dwLength + wChunk + 1)) {
      GlobalFree(hStore);
      return 0;
    }
    BYTE *lpStore = static_cast<BYTE *>(GlobalLock(hStore));
    if (!lpStore) {
      GlobalFree(hStore);
      return 0;
    }
    UINT wRead = _lread(hFile, lpStore + dwLength, wChunk);
    GlobalUnlock(hStore);
    if (wRead == READ_FAILED) {
      GlobalFree(hStore);
      return 0;
    }
    if (wRead == 0)
      break;
    dwLength += wRead;
  }
  // Cut to the content and its NUL, which the zeroed growth left there.
  GlobalReAlloc(hStore, dwLength + 1, 0);
  BYTE *lpStore = static_cast<BYTE *>(GlobalLock(hStore));
  if (!lpStore) {
    GlobalFree(hStore);
    return 0;
  }
  ConvertControls(lpStore, 0, dwLength);
  lpStore[dwLength] = 0;
  GlobalUnlock(hStore);
  return hStore;
}
