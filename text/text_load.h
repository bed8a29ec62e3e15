// Loading a text piece by piece, as a file or a stream is read: each piece
// is converted while it is still in the cache, a UTF-8 byte-order mark is
// dropped, and a text that starts with a UTF-16 byte-order mark is decoded to
// UTF-8 once it has all been read. Private to text/.
#pragma once

#include "app/appstate.h"

// What _lread gives for a read that failed.
constexpr UINT READ_ERROR = static_cast<UINT>(HFILE_ERROR);
// The largest content a block of DWORD size can hold with its terminator.
constexpr DWORD MAX_CONTENT = 0xFFFFFFFEu;

enum TEXTCODING {
  CODING_UNKNOWN, // too few bytes yet to tell
  CODING_BYTES,   // the layer's 8-bit set: UTF-8, else one character a byte
  CODING_UTF16LE,
  CODING_UTF16BE,
};

// Where a load stands. The bytes read so far lie at the start of the store;
// those before dwDone are converted.
struct TEXTLOAD {
  TEXTCODING coding;
  DWORD dwHave;    // bytes of content in the store so far
  DWORD dwDone;    // of which converted
  DWORD dwDropped; // bytes of a UTF-8 byte-order mark not kept
};

// CODING_UTF16LE or CODING_UTF16BE for bytes that start with that
// byte-order mark, else CODING_BYTES.
TEXTCODING MarkedCoding(const BYTE *bytes, DWORD count);

// Takes count bytes just read to store + load->dwHave. bMore: more may
// follow, so a piece's last byte (a CR that an LF may follow) waits.
void TakeReadBytes(TEXTLOAD *load, BYTE *store, DWORD count, BOOL bMore);
// Ends a load whose content is load->dwHave bytes (bytes not read are 0,
// and become spaces): converts what is left, decodes a UTF-16 text into a
// new block, and cuts the block to the content and its terminator. The
// store must be unlocked. Returns the store (perhaps another block), or 0,
// with the store freed, when memory runs out.
HGLOBAL FinishTextLoad(TEXTLOAD *load, HGLOBAL store);

// Converts count bytes in place by the rule of ConvertControls; bLfFollows
// tells whether the byte after them is an LF (for a CR in the last place).
void ConvertBytes(BYTE *bytes, DWORD count, BOOL bLfFollows);

// A new store that holds count bytes of UTF-16 (without its byte-order
// mark) as UTF-8, converted; a lone surrogate, or an odd last byte, becomes
// U+FFFD. 0 when memory runs out or the text would not fit a block.
HGLOBAL DecodeUtf16Text(const BYTE *bytes, DWORD count, BOOL bBigEndian);
