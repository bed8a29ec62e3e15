// Styled text: what overstrikes (c BS c, _ BS c) and ANSI escape sequences
// mean in a line. The text keeps its bytes; the layout decodes them as it
// scans, and fits and draws the characters in the styles they ask for.
#pragma once

#include <vector>

#include "app/appstate.h"

constexpr TEXTSTYLE PLAIN_STYLE = {};

// Whether count bytes hold anything that is not drawn as it stands: a
// backspace, an escape or a bell.
BOOL HoldsStyleBytes(const char *raw, DWORD count);

// A span of the visible text: bytes of the line as they stand, in one style,
// or one overstruck character.
struct STYLEDSPAN {
  DWORD raw; // where its own bytes begin, from the start of the decoded bytes
  DWORD rawLength;
  DWORD clean; // where its text begins in STYLEDTEXT::clean
  DWORD cleanLength;
  TEXTSTYLE state;  // the style that the sequences before it set
  BYTE bOverstrike; // STYLE_BOLD and STYLE_UNDERLINE that an overstrike adds
};

// The visible text of some bytes of a line, and the style after them.
struct STYLEDTEXT {
  std::vector<char> clean;
  std::vector<STYLEDSPAN> spans;
  DWORD rawDecoded; // the bytes read, whole sequences and characters
  TEXTSTYLE endState;
};

// Decodes count bytes of a line, from the style state that holds where they
// begin. bAll: they run to the end of the line part (its NUL or form feed),
// so what they cut short is complete as it is: an escape sequence cut short
// is dropped. Otherwise decoding stops before anything that the bytes after
// them could still change (a sequence cut short, or a character that a
// backspace may follow). Sequences are not printed: SGR sets the style, and
// every other CSI, OSC or escape is dropped; a bell, and a backspace with no
// character before it, draw nothing. "c BS c" is c in bold, "_ BS c" and
// "c BS _" c underlined, and any other run of backspaced characters its last
// character, as col -b keeps it.
void DecodeStyledText(const char *raw, DWORD count, BOOL bAll, TEXTSTYLE state, STYLEDTEXT *out);

// The style a span is drawn in: its state with what its overstrike adds.
inline TEXTSTYLE DrawnStyle(const STYLEDSPAN &span) {
  TEXTSTYLE drawn = span.state;
  drawn.bFlags |= span.bOverstrike;
  return drawn;
}

// The colours of a style on paper (print_palette.cpp). A style with no
// background prints on the paper itself: its text is made dark enough to
// read there (a contrast of at least 3:1 on white, which a grey printer
// keeps), and white or light grey text, meant for a dark terminal, prints
// black. Reverse video prints on light grey.
struct PRINTCOLORS {
  COLORREF crText;
  BOOL bBack;
  COLORREF crBack;
};
void GetPrintColors(const TEXTSTYLE *style, PRINTCOLORS *out);

// Bytes in the character at text + at (a UTF-8 sequence, else one byte),
// read no further than count.
DWORD CharLengthAt(const char *text, DWORD at, DWORD count);

// The colour of entry index of the 256 colours of a terminal (xterm's).
COLORREF TerminalColor(int index);
