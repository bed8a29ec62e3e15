// The text store: one moveable global block of converted text. Every line
// ends with a NUL, and one more NUL ends the whole block.
#include "text/textstore.h"

#include "text/text_load.h"

namespace {

constexpr UINT CHUNK_BYTES = 16384;

// Bytes converted at once: a fixed count, which the compiler turns into
// whole vector operations.
constexpr DWORD CONVERT_BLOCK = 64;

// What a byte becomes, given the byte after it: LF and Ctrl-Z end a line,
// and so does a CR that no LF follows (a CR before an LF becomes a space, as
// every other control byte does: NUL and DEL among them). TAB, and the FF,
// BS, ESC and BEL that the layout reads, stay; printable bytes and bytes of
// 128 and above stay as they are. The tests are 0 or 1 and at most one of
// each sum holds: adding them, rather than a table or branches, lets the
// compiler convert many bytes at once.
inline BYTE ConvertedByte(BYTE b, BYTE next) {
  const BYTE stays = static_cast<BYTE>((b >= 32) - (b == 127) + (b == '\t') + (b == '\f') +
                                       (b == '\b') + (b == 27) + (b == 7));
  const BYTE ends = static_cast<BYTE>((b == '\n') + (b == 26) + ((b == '\r') & (next != '\n')));
  const BYTE blank = static_cast<BYTE>(' ' & (ends - 1));
  return stays ? b : blank;
}

} // namespace

void ConvertBytes(BYTE *bytes, DWORD count, BOOL bLfFollows) {
  if (count == 0)
    return;
  // Each byte is read before the one ahead of it is converted.
  DWORD last = count - 1;
  DWORD i = 0;
  for (; last - i >= CONVERT_BLOCK; i += CONVERT_BLOCK) {
    BYTE *block = bytes + i;
    for (DWORD k = 0; k < CONVERT_BLOCK; k++)
      block[k] = ConvertedByte(block[k], block[k + 1]);
  }
  for (; i < last; i++)
    bytes[i] = ConvertedByte(bytes[i], bytes[i + 1]);
  bytes[last] = ConvertedByte(bytes[last], bLfFollows ? '\n' : 0);
}

void ConvertControls(BYTE *block, DWORD first, DWORD end) {
  if (first < end)
    ConvertBytes(block + first, end - first, FALSE);
}

HGLOBAL LoadTextFile(LPCSTR path) {
  HFILE hFile = _lopen(path, OF_READ);
  if (hFile == HFILE_ERROR)
    return 0;

  // A file of 4 GiB or more has no length (-1): it is refused.
  LONG lLength = _filelength(hFile);
  if (lLength == -1) {
    _lclose(hFile);
    return 0;
  }
  DWORD dwLength = static_cast<DWORD>(lLength);

  HGLOBAL hStore = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, dwLength + 1);
  if (!hStore) {
    _lclose(hFile);
    return 0;
  }
  BYTE *lpStore = static_cast<BYTE *>(GlobalLock(hStore));
  if (!lpStore) {
    GlobalFree(hStore);
    _lclose(hFile);
    return 0;
  }

  // Each piece is converted as soon as it is read, while it is in the
  // cache. A short or failed read ends reading: what was not read stays 0
  // and becomes spaces, so the store keeps the file's length. A file whose
  // first read fails cannot be read at all, and is refused.
  TEXTLOAD load = {};
  for (DWORD dwPos = 0; dwPos < dwLength; dwPos += CHUNK_BYTES) {
    UINT wChunk = dwLength - dwPos < CHUNK_BYTES ? dwLength - dwPos : CHUNK_BYTES;
    UINT wRead = _lread(hFile, lpStore + load.dwHave, wChunk);
    if (wRead == READ_ERROR && dwPos == 0) {
      GlobalUnlock(hStore);
      GlobalFree(hStore);
      _lclose(hFile);
      return 0;
    }
    BOOL bAll = wRead == wChunk;
    TakeReadBytes(&load, lpStore, wRead == READ_ERROR ? 0 : wRead,
                  bAll && dwPos + wChunk < dwLength);
    if (!bAll)
      break;
  }
  load.dwHave = dwLength - load.dwDropped;

  GlobalUnlock(hStore);
  _lclose(hFile);
  return FinishTextLoad(&load, hStore);
}

HGLOBAL CopyClipText(HGLOBAL hClip) {
  DWORD dwSize = GlobalSize(hClip);
  if (dwSize == 0 || dwSize > MAX_CONTENT)
    return 0;

  HGLOBAL hStore = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, dwSize + 1);
  if (!hStore)
    return 0;
  BYTE *lpStore = static_cast<BYTE *>(GlobalLock(hStore));
  const BYTE *lpClip = static_cast<const BYTE *>(GlobalLock(hClip));
  if (!lpStore || !lpClip) {
    if (lpClip)
      GlobalUnlock(hClip);
    if (lpStore)
      GlobalUnlock(hStore);
    GlobalFree(hStore);
    return 0;
  }

  // The whole block, the text's NUL and the owner's slack included.
  for (DWORD i = 0; i < dwSize; i++)
    lpStore[i] = lpClip[i];
  ConvertControls(lpStore, 0, dwSize);

  GlobalUnlock(hClip);
  GlobalUnlock(hStore);
  return hStore;
}

HGLOBAL AppendClipText(HGLOBAL hStore, HGLOBAL hClip) {
  DWORD dwStoreSize = GlobalSize(hStore);
  DWORD dwClipSize = GlobalSize(hClip);
  if (dwStoreSize == 0 || dwClipSize == 0 || dwClipSize > MAX_CONTENT - (dwStoreSize - 1)) {
    MessageBeep(0);
    return hStore;
  }
  DWORD dwLength = dwStoreSize - 1;

  // Grown with zeros, so the byte after the copied text is the terminator.
  if (!GlobalReAlloc(hStore, dwLength + dwClipSize + 1, GMEM_MOVEABLE | GMEM_ZEROINIT)) {
    MessageBeep(0);
    return hStore;
  }
  BYTE *lpStore = static_cast<BYTE *>(GlobalLock(hStore));
  const BYTE *lpClip = static_cast<const BYTE *>(GlobalLock(hClip));
  if (!lpStore || !lpClip) {
    if (lpClip)
      GlobalUnlock(hClip);
    if (lpStore)
      GlobalUnlock(hStore);
    GlobalReAlloc(hStore, dwStoreSize, 0);
    MessageBeep(0);
    return hStore;
  }

  // The clipboard text up to its NUL, on top of the old terminator.
  DWORD dwCopied = 0;
  while (dwCopied < dwClipSize && lpClip[dwCopied] != 0) {
    lpStore[dwLength + dwCopied] = lpClip[dwCopied];
    dwCopied++;
  }
  ConvertControls(lpStore, dwLength, dwLength + dwCopied);

  GlobalUnlock(hClip);
  GlobalUnlock(hStore);
  GlobalReAlloc(hStore, dwLength + dwCopied + 1, 0);
  return hStore;
}
