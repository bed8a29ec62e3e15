// What overstrikes and escape sequences mean: the visible text of a line and
// the styles of its spans, and the colours those print in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "output/text_styles.h"

namespace {

using namespace std::string_literals;

// A COLORREF keeps red in its low byte, so the low byte is printed first: RGB(0xCD, 0, 0) is the
// number 0x0000CD but comes out as "CD0000". The top byte is left out.
std::string Hex(COLORREF c) {
  // Six digits and the closing NUL take seven bytes; the masks below keep each channel to two
  // digits.
  char out[8];
  std::snprintf(out, sizeof out, "%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return out;
}

// A style as "{BIUR f=RRGGBB b=RRGGBB}", or "{}" for none.
std::string Describe(const TEXTSTYLE &s) {
  // The parts come in a fixed order, because the tests compare whole strings: bold and underline
  // with a colour is "{BU f=878700}". A colour is shown by its flag and not by its value, so a
  // leftover crFore without STYLE_FORE stays out of the text, and black with the flag set still
  // shows as "f=000000".
  std::string out = "{";
  if (s.bFlags & STYLE_BOLD)
    out += "B";
  if (s.bFlags & STYLE_ITALIC)
    out += "I";
  if (s.bFlags & STYLE_UNDERLINE)
    out += "U";
  if (s.bFlags & STYLE_REVERSE)
    out += "R";
  if (s.bFlags & STYLE_FORE)
    out += " f=" + Hex(s.crFore);
  if (s.bFlags & STYLE_BACK)
    out += " b=" + Hex(s.crBack);
  return out + "}";
}

// The visible text with a mark where the drawn style changes; plain text
// at the start has none.
std::string Shown(const STYLEDTEXT &text) {
  // Starting from PLAIN_STYLE is what leaves plain text at the start unmarked, while a later
  // return to plain gives "{}". Neighbouring spans drawn alike get one mark between them, so
  // "N\bNA\bA" reads "{B}NA" however many spans it was cut into. Tests that care about the cuts
  // look at the spans themselves.
  std::string out;
  TEXTSTYLE current = PLAIN_STYLE;
  for (const STYLEDSPAN &span : text.spans) {
    // The whole span goes in, not a style alone, since what is drawn joins the escape sequences'
    // style with the overstrike's: a struck N in red is "{B f=CD0000}".
    TEXTSTYLE drawn = DrawnStyle(span);
    if (!(drawn == current))
      out += Describe(drawn);
    current = drawn;
    // A span's clean is an offset into text.clean, so the length has to go with it; the span's end
    // has no terminator of its own.
    out.append(text.clean.data() + span.clean, span.cleanLength);
  }
  return out;
}

std::string Decode(const std::string &raw) {
  STYLEDTEXT text;
  // TRUE says that the line ends here, so nothing may be held back for bytes still to come.
  DecodeStyledText(raw.data(), static_cast<DWORD>(raw.size()), TRUE, PLAIN_STYLE, &text);
  // Checked for each case that goes through here: even a sequence cut short, such as "a\x1B[31",
  // has to be consumed to its last byte at the end of a line.
  EXPECT_EQ(text.rawDecoded, raw.size()) << raw;
  return Shown(text);
}

struct Case {
  const char *what;
  std::string raw;
  std::string shown;
};

TEST(TextStyles, SgrSetsTheStyleOfWhatFollowsUntilAReset) {
  // The indexed colours can be worked out by hand. 100 lies in the cube: 100 - 16 = 84 = 2*36 +
  // 2*6 + 0, so the levels are 2, 2, 0 and the colour is 878700. 244 is a grey: 8 + 10 * (244 -
  // 232) = 128, or 808080. In "several at once" the 4 after 38;5;100 must still be read as
  // underline, so a colour may take no more parameters than its own.
  const Case cases[] = {
      {"bold, reset", "\x1B[1mbold\x1B[0m x", "{B}bold{} x"},
      {"no parameter resets", "\x1B[1ma\x1B[mb", "{B}a{}b"},
      {"faint prints as normal", "\x1B[2mfaint", "faint"},
      {"22 ends bold", "\x1B[1;2mb\x1B[22mx", "{B}b{}x"},
      {"italic, 23", "\x1B[3mit\x1B[23m x", "{I}it{} x"},
      {"underline, 24", "\x1B[4mu\x1B[24mx", "{U}u{}x"},
      {"reverse, 27", "\x1B[7mr\x1B[27mx", "{R}r{}x"},
      {"red, 39", "\x1B[31mr\x1B[39mx", "{ f=CD0000}r{}x"},
      {"white", "\x1B[37mw", "{ f=E5E5E5}w"},
      {"bright black", "\x1B[90mg", "{ f=7F7F7F}g"},
      {"bright white", "\x1B[97mw", "{ f=FFFFFF}w"},
      {"background, 49", "\x1B[41mx\x1B[49my", "{ b=CD0000}x{}y"},
      {"bright background", "\x1B[104mx", "{ b=5C5CFF}x"},
      {"256 colours: the cube", "\x1B[38;5;196mx", "{ f=FF0000}x"},
      {"256 colours: the sixteen", "\x1B[38;5;3mx", "{ f=CDCD00}x"},
      {"256 colours: the greys", "\x1B[38;5;244mx", "{ f=808080}x"},
      {"256 colours: a background", "\x1B[48;5;21mx", "{ b=0000FF}x"},
      {"true colour", "\x1B[38;2;10;20;30mx", "{ f=0A141E}x"},
      {"true colour background", "\x1B[48;2;1;2;3mx", "{ b=010203}x"},
      {"colons, with a colour space", "\x1B[38:2::1:2:3mx", "{ f=010203}x"},
      {"colons, without", "\x1B[48:2:1:2:3mx", "{ b=010203}x"},
      {"colons, 256", "\x1B[38:5:196mx", "{ f=FF0000}x"},
      {"underline styles", "\x1B[4:3mx\x1B[4:0my", "{U}x{}y"},
      {"several at once", "\x1B[1;38;5;100;4mx", "{BU f=878700}x"},
      {"grep's match", "\x1B[01;31m\x1B[Kmatch\x1B[m\x1B[K rest", "{B f=CD0000}match{} rest"},
      {"ls's folder", "\x1B[0m\x1B[01;34mbin\x1B[0m", "{B f=0000EE}bin"},
      {"a reset keeps nothing", "\x1B[1;3;4;7;31;42m\x1B[0mx", "x"},
      {"a colour and a reset of it", "\x1B[31;1mx\x1B[39my", "{B f=CD0000}x{B}y"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Decode(c.raw), c.shown) << c.what;
}

TEST(TextStyles, OtherSequencesAndMalformedOnesPrintNothing) {
  std::string many = "\x1B[";
  // 299 times "1;" and the "4m" added in the table make 300 parameters. The expected {BU} shows
  // that the last one counts as much as the first.
  for (int i = 0; i < 299; ++i)
    many += "1;";
  // Two kinds of ending differ here. A byte that cannot belong to a CSI sequence ends it and stays
  // as text, so the two bytes of the accented letter survive; an escape that interrupts an OSC is
  // itself obeyed, so the b after it is bold. The bell case is split into two literals because
  // "\x07be" would be read as one long hex escape.
  const Case cases[] = {
      {"ESC [ at the end", "a\x1B[", "a"},
      {"a sequence cut short at the end", "a\x1B[31", "a"},
      {"ESC at the end", "a\x1B", "a"},
      {"300 parameters", many + "4mx", "{BU}x"},
      {"a huge number", "\x1B[99999999999999999999mx", "x"},
      {"an unknown final byte", "\x1B[5~x", "x"},
      {"erase in line", "\x1B[Kx\x1B[2K", "x"},
      {"a private CSI", "\x1B[?25lx\x1B[?25h", "x"},
      {"a private SGR-like", "\x1B[>4;1mx", "x"},
      {"an intermediate before m", "\x1B[1 mx", "x"},
      {"a byte no CSI holds ends it", "\x1B[1\xC3\xA9x", "\xC3\xA9x"},
      {"256 colours without an index", "\x1B[38;5mx", "x"},
      {"256 colours out of range", "\x1B[38;5;256mx", "x"},
      {"a channel out of range", "\x1B[38;2;300;0;0mx", "x"},
      {"a colour cut short", "\x1B[38;2;1;2mx", "x"},
      {"OSC ended by BEL", "\x1B]0;title\x07text", "text"},
      {"OSC ended by ST", "\x1B]8;;http://example.org/\x1B\\link\x1B]8;;\x1B\\", "link"},
      {"OSC never ended", "x\x1B]0;abc", "x"},
      {"OSC ended by another escape", "\x1B]0;t\x1B[1mb", "{B}b"},
      {"DCS", "\x1BPq#0;2\x1B\\x", "x"},
      {"a charset from tput sgr0", "\x1B(Bx\x1B[m", "x"},
      {"ESC and one byte", "\x1B=x\x1B>y", "xy"},
      {"ESC and one character", "\x1B\xC3\xA9x", "x"},
      {"a bell",
       "\x07"
       "bell\x07",
       "bell"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Decode(c.raw), c.shown) << c.what;
}

TEST(TextStyles, OverstrikesAreBoldAndUnderline) {
  const std::string hyphen = "\xE2\x80\x90";     // U+2010, as groff -Tutf8 strikes it
  const std::string apostrophe = "\xE2\x80\x99"; // U+2019
  // An overstrike works on characters, not bytes: one backspace takes back a whole two- or
  // three-byte character. The same character twice is bold, and an underscore with another
  // character is underline in either order. "_\b_" fits both rules and counts as bold. An escape
  // between the backspace and the next character breaks the pair, so both a and b stay visible.
  const Case cases[] = {
      {"c BS c", "N\bNA\bAM\bME\bE", "{B}NAME"},
      {"_ BS c", "_\bu_\bn", "{U}un"},
      {"c BS _", "u\b_", "{U}u"},
      {"_ BS c BS c", "_\bx\bx", "{BU}x"},
      {"c BS c BS c", "x\bx\bx", "{B}x"},
      {"_ BS _", "_\b_", "{B}_"},
      {"a multi-byte character", hyphen + "\b" + hyphen + "x", "{B}" + hyphen + "{}x"},
      {"another", apostrophe + "\b" + apostrophe, "{B}" + apostrophe},
      {"a character and an underscore", "\xC3\xA9\b_", "{U}\xC3\xA9"},
      {"any other: its last character", "a\bb", "b"},
      {"three different", "a\bb\bc", "c"},
      {"two letters and an underscore", "_\ba\bb", "b"},
      {"backspaces in a row", "a\b\bb", "b"},
      {"a backspace at the end", "x\b", "x"},
      {"a backspace with nothing before it", "\bx", "x"},
      {"an escape after a backspace", "a\b\x1B[1mb", "a{B}b"},
      {"an overstrike in a colour", "\x1B[31mN\bN\x1B[0m.", "{B f=CD0000}N{}."},
      {"bold words of a man page", "S\bSE\bEE\bE _\ba_\bl_\bs_\bo", "{B}SEE{} {U}also"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Decode(c.raw), c.shown) << c.what;
}

// Short of the end of the line part, decoding stops before whatever the
// next bytes could still change; the style at that point carries over.
TEST(TextStyles, APartOfALineStopsWhereMoreCouldChangeIt) {
  struct Part {
    const char *what;
    std::string raw;
    // Counted in raw bytes. In these cases a character is decoded only when at least four bytes
    // follow it: in "abcdefgh" d has four after it and e has three, so 4 is the answer.
    // "abcdx\bx____" ends its overstrike at 7 with four bytes to go, while "abcx\bxyzw" has three
    // left after it and stops at 3, before the whole overstrike.
    DWORD decoded;
  } cases[] = {
      {"the last character is held back", "abcdefgh", 4},
      {"an overstrike in view goes", "abcdx\bx____", 7},
      {"a sequence cut short", "abcdefgh\x1B[31", 8},
      {"a sequence that ends", "\x1B[31mabcdefgh", 9},
      {"an OSC with no end yet", "ab\x1B]0;titletitle", 2},
      {"an overstrike that may go on", "abcx\bxyzw", 3},
  };
  for (const Part &c : cases) {
    STYLEDTEXT text;
    // FALSE says that the line goes on after these bytes, which is what makes the decoder hold
    // some back.
    DecodeStyledText(c.raw.data(), static_cast<DWORD>(c.raw.size()), FALSE, PLAIN_STYLE, &text);
    EXPECT_EQ(text.rawDecoded, c.decoded) << c.what;
  }
  STYLEDTEXT text;
  // A style handed over from an earlier part of the line; decoding must add to it rather than
  // begin from plain.
  TEXTSTYLE red = {STYLE_FORE, RGB(0xCD, 0, 0), 0};
  // The 13 bytes are 5 for "plain", 4 for the sequence and 4 for "bold".
  DecodeStyledText("plain\x1B[1mbold", 13, TRUE, red, &text);
  EXPECT_EQ(Shown(text), "{ f=CD0000}plain{B f=CD0000}bold");
  // No reset came, so the end state holds the red passed in as well as the bold set on the way,
  // ready for the next part.
  EXPECT_TRUE(text.endState == (TEXTSTYLE{STYLE_FORE | STYLE_BOLD, RGB(0xCD, 0, 0), 0}));
}

TEST(TextStyles, SpansKnowWhereTheirBytesLie) {
  STYLEDTEXT text;
  // Raw offsets: "ab" at 0, the sequence at 2 to 5, the struck c at 6 to 8, "d e" from 9. The
  // clean text has no sequence and one c, so "d e" starts at 3 there.
  const std::string raw = "ab\x1B[1mc\bcd e";
  DecodeStyledText(raw.data(), static_cast<DWORD>(raw.size()), TRUE, PLAIN_STYLE, &text);
  // An assertion that stops the test, since the lines below index the spans.
  ASSERT_EQ(text.spans.size(), 3u);
  EXPECT_EQ(std::string(text.clean.begin(), text.clean.end()), "abcd e");
  // "ab" as it stands, "c" struck over itself after the SGR, then "d e".
  EXPECT_EQ(text.spans[0].raw, 0u);
  EXPECT_EQ(text.spans[0].rawLength, 2u);
  EXPECT_EQ(text.spans[1].raw, 6u);
  EXPECT_EQ(text.spans[1].rawLength, 3u);
  EXPECT_EQ(text.spans[1].cleanLength, 1u);
  // The overstrike's bold is kept apart from the bold set by the sequence. That is why c has a
  // span of its own although it is drawn like the text after it.
  EXPECT_EQ(text.spans[1].bOverstrike, STYLE_BOLD);
  EXPECT_EQ(text.spans[2].raw, 9u);
  EXPECT_EQ(text.spans[2].clean, 3u);
  EXPECT_EQ(text.spans[2].cleanLength, 3u);
}

TEST(TextStyles, StyleBytesAreBackspaceEscapeAndBell) {
  // The 22 bytes are the whole literal; tab and form feed are in it to show that not every control
  // byte counts.
  EXPECT_FALSE(HoldsStyleBytes("plain text\t\f with tabs", 22));
  for (const char *s : {"a\bb", "\x1B[m", "ding\x07"})
    EXPECT_TRUE(HoldsStyleBytes(s, static_cast<DWORD>(std::char_traits<char>::length(s)))) << s;
}

double Luminance(COLORREF c) {
  // Undoes the sRGB curve of one channel, from 0 to 255 down to 0 to 1, so that the weights below
  // can be added up as light. They sum to 1: black gives 0 and white 1.
  auto linear = [](int v) {
    double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c & 0xFF) + 0.7152 * linear((c >> 8) & 0xFF) +
         0.0722 * linear((c >> 16) & 0xFF);
}

double ContrastOnWhite(COLORREF c) {
  // The 1.05 is white paper's luminance of 1 plus the same 0.05 as below the line. White on white
  // gives 1, black 21, the grey 808080 about 3.9 and the yellow CDCD00 about 1.7.
  return 1.05 / (Luminance(c) + 0.05);
}

TEST(PrintPalette, EveryColourReadsOnWhitePaper) {
  struct Colour {
    const char *what;
    TEXTSTYLE style;
    COLORREF text; // expected as it is, or 0xFFFFFFFF: darkened
    COLORREF back; // or 0xFFFFFFFF: none
  };
  // Both marks have the same value and are told apart by the field they stand in. They cannot
  // clash with a real colour, as RGB() leaves the top byte 0.
  constexpr COLORREF DARKENED = 0xFFFFFFFF, NONE = 0xFFFFFFFF;
  // Three outcomes for a foreground without a background: kept when it has contrast enough,
  // darkened when it is a light hue, black when it is a light grey or white. With a background of
  // its own the foreground is kept, so white on red stays white.
  const Colour cases[] = {
      {"no colour", {}, RGB(0, 0, 0), NONE},
      {"red reads as it is", {STYLE_FORE, TerminalColor(1), 0}, TerminalColor(1), NONE},
      {"blue", {STYLE_FORE, TerminalColor(4), 0}, TerminalColor(4), NONE},
      {"bright blue", {STYLE_FORE, TerminalColor(12), 0}, TerminalColor(12), NONE},
      {"a mid grey", {STYLE_FORE, RGB(0x80, 0x80, 0x80), 0}, RGB(0x80, 0x80, 0x80), NONE},
      {"yellow", {STYLE_FORE, TerminalColor(3), 0}, DARKENED, NONE},
      {"bright yellow", {STYLE_FORE, TerminalColor(11), 0}, DARKENED, NONE},
      {"bright green", {STYLE_FORE, TerminalColor(10), 0}, DARKENED, NONE},
      {"bright cyan", {STYLE_FORE, TerminalColor(14), 0}, DARKENED, NONE},
      {"true colour orange", {STYLE_FORE, RGB(0xFF, 0xA5, 0), 0}, DARKENED, NONE},
      {"white prints black", {STYLE_FORE, TerminalColor(7), 0}, RGB(0, 0, 0), NONE},
      {"bright white too", {STYLE_FORE, TerminalColor(15), 0}, RGB(0, 0, 0), NONE},
      {"and a light grey", {STYLE_FORE, TerminalColor(250), 0}, RGB(0, 0, 0), NONE},
      {"white on red stays white",
       {STYLE_FORE | STYLE_BACK, TerminalColor(15), TerminalColor(1)},
       TerminalColor(15),
       TerminalColor(1)},
      {"a background alone", {STYLE_BACK, 0, TerminalColor(3)}, RGB(0, 0, 0), TerminalColor(3)},
      {"reverse is light grey", {STYLE_REVERSE, 0, 0}, RGB(0, 0, 0), RGB(0xD9, 0xD9, 0xD9)},
  };
  for (const Colour &c : cases) {
    SCOPED_TRACE(c.what);
    PRINTCOLORS colors;
    GetPrintColors(&c.style, &colors);
    EXPECT_EQ(colors.bBack, c.back != NONE);
    // crBack is compared only when a background is expected.
    if (c.back != NONE) {
      EXPECT_EQ(Hex(colors.crBack), Hex(c.back));
    }
    if (c.text != DARKENED) {
      EXPECT_EQ(Hex(colors.crText), Hex(c.text));
      continue;
    }
    // Just dark enough, with the hue kept: the channels keep their order
    // and the one that was 0 stays 0.
    COLORREF from = c.style.crFore;
    // The lower bound makes the text readable, the upper one catches a colour darkened further
    // than it needs. Yellow starts at about 1.7 and must land between 3.0 and 3.2.
    EXPECT_GE(ContrastOnWhite(colors.crText), 3.0) << Hex(colors.crText);
    EXPECT_LT(ContrastOnWhite(colors.crText), 3.2) << Hex(colors.crText);
    // Shifts 0, 8 and 16 pick red, green and blue. No channel may rise, and bright yellow, FFFF00,
    // must keep its blue at 0.
    for (int shift : {0, 8, 16}) {
      EXPECT_LE((colors.crText >> shift) & 0xFF, (from >> shift) & 0xFF);
      if (((from >> shift) & 0xFF) == 0) {
        EXPECT_EQ((colors.crText >> shift) & 0xFF, 0u);
      }
    }
  }
}

TEST(PrintPalette, TheTerminalColoursAreXterms) {
  // The samples sit at the edges of the ranges: 16 and 231 are the corners of the cube, 232 and
  // 255 the ends of the grey ramp, 8 and 8 + 10 * 23 = 238, or EE.
  EXPECT_EQ(Hex(TerminalColor(0)), "000000");
  EXPECT_EQ(Hex(TerminalColor(9)), "FF0000");
  EXPECT_EQ(Hex(TerminalColor(16)), "000000");
  EXPECT_EQ(Hex(TerminalColor(231)), "FFFFFF");
  EXPECT_EQ(Hex(TerminalColor(232)), "080808");
  EXPECT_EQ(Hex(TerminalColor(255)), "EEEEEE");
}

} // namespace
