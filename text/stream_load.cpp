// A text read from a stream whose length is not known in advance (standard
// input): the block grows as the bytes come, each piece converted as a
// file's is.
#include "text/text_load.h"
#include "text/textstore.h"

namespace {

constexpr UINT STREAM_CHUNK = 65536;

BOOL GrowFor(HGLOBAL hStore, DWORD dwWanted) {
  DWORD dwSize = GlobalSize(hStore);
  if (dwSize >= dwWanted)
    return TRUE;
  DWORD dwNew = dwSize > MAX_CONTENT / 2 ? MAX_CONTENT : dwSize * 2;
  if (dwNew < dwWanted)
    dwNew = dwWanted;
  return GlobalReAlloc(hStore, dwNew, GMEM_MOVEABLE | GMEM_ZEROINIT) != 0;
}

} // namespace

HGLOBAL LoadTextStream(HFILE hFile) {
  HGLOBAL hStore = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, STREAM_CHUNK + 1);
  if (!hStore)
    return 0;
  TEXTLOAD load = {};
  for (;;) {
    DWORD dwRead = load.dwHave + load.dwDropped;
    UINT wChunk = MAX_CONTENT - dwRead < STREAM_CHUNK ? MAX_CONTENT - dwRead : STREAM_CHUNK;
    // A stream of 4 GiB or more is refused, as such a file is.
    if (wChunk == 0 || !GrowFor(hStore, load.dwHave + wChunk + 1)) {
      GlobalFree(hStore);
      return 0;
    }
    BYTE *lpStore = static_cast<BYTE *>(GlobalLock(hStore));
    if (!lpStore) {
      GlobalFree(hStore);
      return 0;
    }
    UINT wRead = _lread(hFile, lpStore + load.dwHave, wChunk);
    if (wRead != READ_ERROR && wRead != 0)
      TakeReadBytes(&load, lpStore, wRead, TRUE);
    GlobalUnlock(hStore);
    if (wRead == READ_ERROR) {
      GlobalFree(hStore);
      return 0;
    }
    if (wRead == 0)
      break;
  }
  return FinishTextLoad(&load, hStore);
}
