// A text converted piece by piece as it is read, and the byte-order marks
// that tell how it is encoded.
#include "text/text_load.h"

#include <cstring>

namespace {

constexpr BYTE UTF8_BOM[] = {0xEF, 0xBB, 0xBF};
constexpr DWORD UTF16_BOM_BYTES = 2;

BOOL StartsWith(const BYTE *store, DWORD have, const BYTE *mark, DWORD count) {
  return have >= count && std::memcmp(store, mark, count) == 0;
}

// Tells the coding from the first bytes, once there are enough of them (or
// no more will come); a UTF-8 mark is taken out of the store at once.
void SettleCoding(TEXTLOAD *load, BYTE *store, BOOL bMore) {
  if (bMore && load->dwHave < sizeof UTF8_BOM)
    return;
  load->coding = MarkedCoding(store, load->dwHave);
  if (load->coding == CODING_BYTES && StartsWith(store, load->dwHave, UTF8_BOM, sizeof UTF8_BOM)) {
    load->dwHave -= sizeof UTF8_BOM;
    std::memmove(store, store + sizeof UTF8_BOM, load->dwHave);
    // What the mark leaves free reads as not read yet.
    std::memset(store + load->dwHave, 0, sizeof UTF8_BOM);
    load->dwDropped = sizeof UTF8_BOM;
  }
}

} // namespace

TEXTCODING MarkedCoding(const BYTE *bytes, DWORD count) {
  static constexpr BYTE LITTLE[] = {0xFF, 0xFE};
  static constexpr BYTE BIG[] = {0xFE, 0xFF};
  if (StartsWith(bytes, count, LITTLE, UTF16_BOM_BYTES))
    return CODING_UTF16LE;
  if (StartsWith(bytes, count, BIG, UTF16_BOM_BYTES))
    return CODING_UTF16BE;
  return CODING_BYTES;
}

void TakeReadBytes(TEXTLOAD *load, BYTE *store, DWORD count, BOOL bMore) {
  load->dwHave += count;
  if (load->coding == CODING_UNKNOWN)
    SettleCoding(load, store, bMore);
  // A UTF-16 text is decoded whole at the end; the last byte read waits for
  // the next piece, which tells whether a CR in it ends a line.
  if (load->coding != CODING_BYTES || load->dwHave - load->dwDone < 2)
    return;
  DWORD dwUpTo = load->dwHave - 1;
  ConvertBytes(store + load->dwDone, dwUpTo - load->dwDone, store[dwUpTo] == '\n');
  load->dwDone = dwUpTo;
}

HGLOBAL FinishTextLoad(TEXTLOAD *load, HGLOBAL hStore) {
  BYTE *lpStore = static_cast<BYTE *>(GlobalLock(hStore));
  if (!lpStore) {
    GlobalFree(hStore);
    return 0;
  }
  if (load->coding == CODING_UNKNOWN)
    SettleCoding(load, lpStore, FALSE);
  if (load->coding != CODING_BYTES) {
    HGLOBAL hText = DecodeUtf16Text(lpStore + UTF16_BOM_BYTES, load->dwHave - UTF16_BOM_BYTES,
                                    load->coding == CODING_UTF16BE);
    GlobalUnlock(hStore);
    GlobalFree(hStore);
    return hText;
  }
  ConvertBytes(lpStore + load->dwDone, load->dwHave - load->dwDone, FALSE);
  load->dwDone = load->dwHave;
  lpStore[load->dwHave] = 0;
  GlobalUnlock(hStore);
  // A shrink cannot fail.
  if (GlobalSize(hStore) != load->dwHave + 1)
    GlobalReAlloc(hStore, load->dwHave + 1, 0);
  return hStore;
}
