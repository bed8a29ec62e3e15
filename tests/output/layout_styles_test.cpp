// Styled lines in the layout: what overstrikes and escape sequences show is
// fitted and drawn in the fonts of its styles, and breaks where the same
// text without them breaks.
#include "tests/output/layout_fixture.h"

namespace {

// A piece drawn, with the font it was drawn in.
struct StyledPiece {
  int x;
  int y;
  std::string text;
  int weight;
  bool italic;
  bool underline;
  bool operator==(const StyledPiece &) const = default;
};

std::ostream &operator<<(std::ostream &out, const StyledPiece &p) {
  return out << "(" << p.x << ", " << p.y << ", \"" << p.text << "\", " << p.weight
             << (p.italic ? " italic" : "") << (p.underline ? " underline" : "") << ")";
}

class LayoutStyles : public LayoutFixture {
protected:
  static std::vector<StyledPiece> Styled() {
    std::vector<StyledPiece> drawn;
    for (const testdrv::Call &c : testdrv::Calls()) {
      if (c.kind == testdrv::CallKind::TabbedTextOut || c.kind == testdrv::CallKind::TextOut)
        drawn.push_back({c.x, c.y, c.text, c.fontWeight, c.fontItalic, c.fontUnderline});
    }
    return drawn;
  }
  // Each line of the text, as the pieces of one line are joined.
  static std::vector<std::string> LinesDrawn() {
    std::vector<std::string> lines;
    int y = -1;
    for (const DrawnPiece &p : Drawn()) {
      if (p.y != y)
        lines.emplace_back();
      lines.back() += p.text;
      y = p.y;
    }
    return lines;
  }
};

constexpr int REGULAR = FW_NORMAL;
constexpr int BOLD = FW_BOLD;

TEST_F(LayoutStyles, EachSpanIsDrawnInTheFontOfItsStyle) {
  struct Case {
    const char *what;
    std::string text;
    std::vector<StyledPiece> drawn;
  } cases[] = {
      {"SGR bold",
       "\x1B[1mbold\x1B[0m plain",
       {{MARGIN, MARGIN, "bold", BOLD, false, false},
        {MARGIN + 4 * CHAR, MARGIN, " plain", REGULAR, false, false}}},
      {"italic and underline",
       "\x1B[3mi\x1B[23;4mu",
       {{MARGIN, MARGIN, "i", REGULAR, true, false},
        {MARGIN + CHAR, MARGIN, "u", REGULAR, false, true}}},
      {"a man page's overstrikes",
       "N\bNA\bAM\bME\bE\n_\bs_\be_\be",
       {{MARGIN, MARGIN, "NAME", BOLD, false, false},
        {MARGIN, MARGIN + LINE, "see", REGULAR, false, true}}},
      {"colours alone keep the regular font",
       "\x1B[35mf.c\x1B[m\x1B[36m:\x1B[m1",
       {{MARGIN, MARGIN, "f.c", REGULAR, false, false},
        {MARGIN + 3 * CHAR, MARGIN, ":", REGULAR, false, false},
        {MARGIN + 4 * CHAR, MARGIN, "1", REGULAR, false, false}}},
      {"tabs go to the run's stops",
       "\x1B[1ma\tb\x1B[0m\tc",
       {{MARGIN, MARGIN, "a", BOLD, false, false},
        {MARGIN + 8 * CHAR, MARGIN, "b", BOLD, false, false},
        {MARGIN + 16 * CHAR, MARGIN, "c", REGULAR, false, false}}},
      {"styles end with the line",
       "\x1B[1;4mno reset\nnext",
       {{MARGIN, MARGIN, "no reset", BOLD, false, true},
        {MARGIN, MARGIN + LINE, "next", REGULAR, false, false}}},
      {"an empty line after a styled one is empty",
       "\x1B[1mbold\n\nnext",
       {{MARGIN, MARGIN, "bold", BOLD, false, false},
        {MARGIN, MARGIN + 2 * LINE, "next", REGULAR, false, false}}},
      {"a line of sequences alone takes a line",
       "\x1B[0m\x1B[K\nnext",
       {{MARGIN, MARGIN + LINE, "next", REGULAR, false, false}}},
      {"a bell and a lone backspace draw nothing",
       "\x07\bok",
       {{MARGIN, MARGIN, "ok", REGULAR, false, false}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    testdrv::Reset();
    EXPECT_EQ(Run(PASS_PRINT, c.text), LAYOUT_DONE);
    EXPECT_EQ(Styled(), c.drawn);
  }
}

// The sequences take no room: a styled line breaks where its text alone
// does, and a style carries over the break to the end of its line.
TEST_F(LayoutStyles, AStyledLineBreaksWhereItsTextDoes) {
  const std::string plain =
      "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii\tjj kkkkkkkkkkkkkkkkkkkkkkkk";
  std::string styled;
  for (char ch : plain) {
    if (ch == 'b' || ch == 'g')
      styled += "\x1B[1;31m";
    if (ch == 'k')
      styled += std::string("k\b");
    styled += ch;
    if (ch == 'c' || ch == 'h')
      styled += "\x1B[0m\x1B[K";
  }
  Run(PASS_PRINT, plain + "\n");
  // A styled line draws the parts between its tabs on their own.
  std::vector<std::string> expected = LinesDrawn();
  for (std::string &line : expected)
    std::erase(line, '\t');
  ASSERT_GT(expected.size(), 3u);
  for (LAYOUTPASS pass : {PASS_PRINT, PASS_PREVIEW}) {
    testdrv::Reset();
    Run(pass, styled + "\n");
    EXPECT_EQ(LinesDrawn(), expected) << (pass == PASS_PRINT ? "print" : "preview");
  }

  // Bold from the first "b" until the reset after the last "c", over a break.
  testdrv::Reset();
  Run(PASS_PRINT, "aaaa aaaa aaaa \x1B[1mbbbb cccc dddd\x1B[0m eeee\nffff");
  EXPECT_EQ(Styled(), (std::vector<StyledPiece>{
                          {MARGIN, MARGIN, "aaaa aaaa aaaa ", REGULAR, false, false},
                          {MARGIN + 15 * CHAR, MARGIN, "bbbb", BOLD, false, false},
                          {MARGIN, MARGIN + LINE, "cccc dddd", BOLD, false, false},
                          {MARGIN + 9 * CHAR, MARGIN + LINE, " eeee", REGULAR, false, false},
                          {MARGIN, MARGIN + 2 * LINE, "ffff", REGULAR, false, false}}));
}

TEST_F(LayoutStyles, AStyledWordTooLongForALineBreaksAtACharacter) {
  // 25 bold letters, each struck over itself: 20 fit, 5 go on.
  std::string word;
  for (int i = 0; i < 25; ++i)
    word += std::string(1, static_cast<char>('a' + i)) + "\b" + static_cast<char>('a' + i);
  Run(PASS_PRINT, word);
  EXPECT_EQ(Styled(),
            (std::vector<StyledPiece>{{MARGIN, MARGIN, "abcdefghijklmnopqrst", BOLD, false, false},
                                      {MARGIN, MARGIN + LINE, "uvwxy", BOLD, false, false}}));
}

// A line hundreds of kilobytes long, with a sequence now and then, is laid
// out piece by piece, each piece's style where the line left it.
TEST_F(LayoutStyles, ALongStyledLineKeepsItsStyleFromPieceToPiece) {
  std::string line;
  for (int i = 0; i < 20000; ++i)
    line += i % 2 ? "\x1B[1mbbbb \x1B[0m" : "aaaa ";
  Run(PASS_PREVIEW, line);
  std::vector<StyledPiece> drawn = Styled();
  ASSERT_FALSE(drawn.empty());
  for (const StyledPiece &p : drawn)
    EXPECT_EQ(p.weight, p.text[0] == 'b' ? BOLD : REGULAR) << p;
}

TEST_F(LayoutStyles, TheHeaderIsNeverStyled) {
  appstate.bHeader = TRUE;
  Run(PASS_PRINT, "\x1B[1;3;4mstyled, with no reset");
  std::vector<StyledPiece> drawn = Styled();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0],
            (StyledPiece{1060 - MARGIN - 11 * CHAR, MARGIN, "Page 1 of 1", REGULAR, false, false}));
  EXPECT_EQ(drawn[1], (StyledPiece{MARGIN, MARGIN, "NAME.T\xE2\x80\xA6", REGULAR, false, false}));
  EXPECT_EQ(drawn[2],
            (StyledPiece{MARGIN, MARGIN + 2 * LINE, "styled, with no", BOLD, true, true}));
  EXPECT_EQ(drawn[3].weight, BOLD);
}

} // namespace
