// The text store: one moveable global block of converted text. Every line
// ends with a NUL, and one more NUL ends the whole block.
#include "text/textstore.h"

namespace {

constexpr UINT CHUNK_BYTES = 16384;
constexpr UINT READ_ERROR = static_cast<UINT>(-1);

// What each byte becomes: LF and Ctrl-Z end a line, TAB stays, every other
// control byte (NUL, CR and DEL among them) becomes a space; printable bytes
// and bytes of 128 and above stay as they are.
struct CONVERSION {
  BYTE to[256];
  constexpr CONVERSION() : to() {
    for (int b = 0; b < 256; b++)
      to[b] = static_cast<BYTE>(b);
    for (int b = 0; b < 32; b++)
      to[b] = ' ';
    to[127] = ' ';
    to['\t'] = '\t';
    to['\n'] = 0;
    to[26] = 0;
  }
};
constexpr CONVERSION CONVERT;

// The largest content a block of DWORD size can hold with its terminator.
constexpr DWORD MAX_CONTENT = 0xFFFFFFFEu;

} // namespace

void ConvertControls(BYTE *block, DWORD first, DWORD end) {
  for (DWORD i = first; i < end; i++)
    block[i] = CONVERT.to[block[i]];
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

  // A short or failed read ends reading: what was not read stays 0 and
  // becomes spaces below, so the store keeps the file's length. A file
  // whose first read fails cannot be read at all, and is refused.
  for (DWORD dwPos = 0; dwPos < dwLength; dwPos += CHUNK_BYTES) {
    UINT wChunk = dwLength - dwPos < CHUNK_BYTES ? dwLength - dwPos : CHUNK_BYTES;
    UINT wRead = _lread(hFile, lpStore + dwPos, wChunk);
    if (wRead == READ_ERROR && dwPos == 0) {
      GlobalUnlock(hStore);
      GlobalFree(hStore);
      _lclose(hFile);
      return 0;
    }
    if (wRead != wChunk)
      break;
  }
  ConvertControls(lpStore, 0, dwLength);

  GlobalUnlock(hStore);
  _lclose(hFile);
  return hStore;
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
