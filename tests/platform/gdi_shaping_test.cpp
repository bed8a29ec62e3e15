// Shaping and direction in the core's fonts, with the tests' own fonts
// (Liberation, DejaVu, and Noto faces for Arabic, Hebrew and Devanagari):
// glyph counts, visual order and widths as the engine draws them.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/seams.h"
#include "tests/platform/gdi_fixture.h"

namespace {

class GdiShaping : public ::testing::Test {
protected:
  void SetUp() override {
    screen =
        internal::CreateSurfaceDC(pixels.Bytes(), pixels.Width(), pixels.Height(), pixels.Stride());
    ASSERT_NE(screen, 0u);
    test::RecordGlyphRuns(true);
  }
  void TearDown() override {
    test::RecordGlyphRuns(false);
    DeleteDC(screen);
  }

  LONG Width(const std::string &text) {
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint(screen, text.data(), static_cast<int>(text.size()), &size));
    return size.cx;
  }
  // The runs drawn for text at x = 10.
  std::vector<test::GlyphRunRecord> Draw(const std::string &text) {
    test::TakeGlyphRuns();
    EXPECT_TRUE(TextOut(screen, 10, 10, text.data(), static_cast<int>(text.size())));
    return test::TakeGlyphRuns();
  }
  static std::size_t GlyphCount(const std::vector<test::GlyphRunRecord> &runs) {
    std::size_t n = 0;
    for (const auto &r : runs) {
      n += r.glyphs.size();
    }
    return n;
  }
  // The run whose text holds word, or nullptr.
  static const test::GlyphRunRecord *RunOf(const std::vector<test::GlyphRunRecord> &runs,
                                           const std::string &word) {
    for (const auto &r : runs) {
      if (r.text.find(word) != std::string::npos) {
        return &r;
      }
    }
    return nullptr;
  }
  // What was drawn, for the failure messages.
  static std::string Describe(const std::vector<test::GlyphRunRecord> &runs) {
    std::string out;
    for (const auto &r : runs) {
      out += "[" + r.face + (r.rtl ? " rtl" : " ltr") + " \"" + r.text + "\" glyphs";
      for (std::size_t i = 0; i < r.glyphs.size(); ++i) {
        out += " " + std::to_string(r.glyphs[i]) + "@" + std::to_string(static_cast<int>(r.x[i]));
      }
      out += "] ";
    }
    return out;
  }
  static double Left(const test::GlyphRunRecord &run) {
    return *std::min_element(run.x.begin(), run.x.end());
  }

  Pixels pixels{1600, 120};
  HDC screen = 0;
};

const std::string kLamAlef = "\xD9\x84\xD8\xA7";                  // لا
const std::string kSalam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";    // سلام
const std::string kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";   // שלום
const std::string kOlam = "\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D";     // עולם
const std::string kKssa = "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7"; // क्ष
const std::string kKa = "\xE0\xA4\x95";                           // क
const std::string kKi = "\xE0\xA4\x95\xE0\xA4\xBF";               // कि
const std::string kAcute = "\xCC\x81";                            // U+0301

TEST_F(GdiShaping, ArabicJoinsAndLamAlefLigates) {
  {
    ScopedFont font(screen, MakeFont("DejaVu Sans", -40));
    const auto lamAlef = Draw(kLamAlef);
    SCOPED_TRACE(Describe(lamAlef));
    ASSERT_EQ(lamAlef.size(), 1u);
    EXPECT_EQ(lamAlef[0].glyphs.size(), 1u);
    EXPECT_TRUE(lamAlef[0].rtl);
    EXPECT_EQ(lamAlef[0].text, kLamAlef);
  }
  // Joined, the word is narrower than its letters set apart; a face asked
  // for by name gives its script even though it has no Latin letters.
  ScopedFont font(screen, MakeFont("Noto Naskh Arabic", -40));
  ASSERT_TRUE(font.Selected());
  const auto salam = Draw(kSalam);
  ASSERT_EQ(salam.size(), 1u);
  EXPECT_EQ(salam[0].face, "Noto Naskh Arabic");
  LONG apart = 0;
  for (std::size_t i = 0; i < kSalam.size(); i += 2) {
    apart += Width(kSalam.substr(i, 2));
  }
  EXPECT_LT(Width(kSalam), apart);
}

TEST_F(GdiShaping, HebrewReadsRightToLeft) {
  ScopedFont font(screen, MakeFont("Arial", -40));
  const auto runs = Draw(kShalom + " " + kOlam);
  SCOPED_TRACE(Describe(runs));
  const auto *first = RunOf(runs, kShalom);
  const auto *second = RunOf(runs, kOlam);
  ASSERT_TRUE(first && second);
  EXPECT_GT(Left(*first), Left(*second));
  EXPECT_TRUE(first->rtl);
  EXPECT_TRUE(second->rtl);
}

TEST_F(GdiShaping, AnArabicWordInsideALeftToRightLine) {
  ScopedFont font(screen, MakeFont("Arial", -40));
  const auto runs = Draw("hello " + kSalam + " world");
  SCOPED_TRACE(Describe(runs));
  const auto *hello = RunOf(runs, "hello");
  const auto *salam = RunOf(runs, kSalam);
  const auto *world = RunOf(runs, "world");
  ASSERT_TRUE(hello && salam && world);
  EXPECT_LT(Left(*hello), Left(*salam));
  EXPECT_LT(Left(*salam), Left(*world));
  EXPECT_TRUE(salam->rtl);
  EXPECT_FALSE(hello->rtl);
}

TEST_F(GdiShaping, DevanagariConjunctsAndVowelSigns) {
  ScopedFont font(screen, MakeFont("Noto Sans Devanagari", -40));
  const auto kssa = Draw(kKssa);
  EXPECT_EQ(GlyphCount(kssa), 1u);
  const auto ka = Draw(kKa);
  ASSERT_EQ(GlyphCount(ka), 1u);
  const auto ki = Draw(kKi);
  ASSERT_EQ(ki.size(), 1u);
  ASSERT_EQ(ki[0].glyphs.size(), 2u);
  // The vowel sign i is drawn before (left of) its consonant.
  EXPECT_NE(ki[0].glyphs[0], ka[0].glyphs[0]);
  EXPECT_EQ(ki[0].glyphs[1], ka[0].glyphs[0]);
  EXPECT_LT(ki[0].x[0], ki[0].x[1]);
  EXPECT_EQ(ki[0].text, kKi);
}

// A Latin run that a face shapes as itself is read from the face's table:
// its widths, fits and glyphs are exactly those that shaping gives, for
// faces with and without kerning, at a small and a large size.
TEST_F(GdiShaping, LatinTablesMeasureAndDrawExactlyAsShaping) {
  std::string text = "AVAV Wavy Tea, office fjord: 1234567890 (x+y) = {z}; \"q\" 'p' ~_^` ";
  for (unsigned c = 0x21; c < 0x7F; ++c) {
    text += static_cast<char>(c);
  }
  text += " na\xC3\xAFve caf\xC3\xA9 \xC3\x85ngstr\xC3\xB6m \xC2\xBD \xC3\x97 \xC3\x9F"
          " soft\xC2\xADhyphen e\xCC\x81 Tie\xCC\x82\xCC\x81ng \xE2\x82\xAC";
  struct Measured {
    SIZE extent;
    std::vector<std::pair<int, std::vector<int>>> fits; // per limit: fit, prefix widths
    std::vector<test::GlyphRunRecord> runs;
  };
  const auto measure = [&](bool tables) {
    test::MeasureLatinFromTables(tables);
    Measured out{};
    const int n = static_cast<int>(text.size());
    EXPECT_TRUE(GetTextExtentPoint(screen, text.data(), n, &out.extent));
    for (int limit = 0; limit <= out.extent.cx; limit += std::max<int>(1, out.extent.cx / 97)) {
      int fit = -1;
      std::vector<int> widths(text.size(), -1);
      EXPECT_TRUE(
          GetTextExtentExPoint(screen, text.data(), n, limit, &fit, widths.data(), nullptr));
      out.fits.emplace_back(fit, std::move(widths));
    }
    out.runs = Draw(text);
    return out;
  };
  const struct {
    const char *face;
    bool table; // the common case: the table is used
  } faces[] = {{"DejaVu Sans Mono", true},
               {"Liberation Mono", true},
               {"Liberation Sans", false},
               {"DejaVu Sans", false},
               {"Liberation Serif", false}};
  for (const auto &f : faces) {
    for (int height : {-13, -40}) {
      SCOPED_TRACE(std::string(f.face) + " " + std::to_string(height));
      ScopedFont font(screen, MakeFont(f.face, height));
      test::TakeLatinItemCount();
      const Measured fast = measure(true);
      EXPECT_EQ(test::TakeLatinItemCount() > 0, f.table);
      const Measured shaped = measure(false);
      EXPECT_EQ(test::TakeLatinItemCount(), 0u);
      EXPECT_EQ(fast.extent.cx, shaped.extent.cx);
      EXPECT_EQ(fast.extent.cy, shaped.extent.cy);
      EXPECT_EQ(fast.fits, shaped.fits);
      ASSERT_EQ(fast.runs.size(), shaped.runs.size()) << Describe(fast.runs);
      for (std::size_t i = 0; i < fast.runs.size(); ++i) {
        EXPECT_EQ(fast.runs[i].face, shaped.runs[i].face);
        EXPECT_EQ(fast.runs[i].glyphs, shaped.runs[i].glyphs);
        EXPECT_EQ(fast.runs[i].x, shaped.runs[i].x);
        EXPECT_EQ(fast.runs[i].end, shaped.runs[i].end);
        EXPECT_EQ(fast.runs[i].text, shaped.runs[i].text);
      }
    }
  }
  test::MeasureLatinFromTables(true);
}

// At every limit a fit takes the longest prefix whose width, rounded as the
// extent is, stays within it: in the Latin tables' faces and in shaped,
// kerned ones.
TEST_F(GdiShaping, AFitIsTheLongestPrefixWithinTheLimit) {
  const std::string text = "AVAV Wavy Tea; To Yo, LT 11.7 (x) P. F. r, y.";
  const int n = static_cast<int>(text.size());
  for (const char *face : {"Liberation Mono", "Liberation Sans", "DejaVu Serif"}) {
    for (int height : {-13, -40}) {
      SCOPED_TRACE(std::string(face) + " " + std::to_string(height));
      ScopedFont font(screen, MakeFont(face, height));
      int all = -1;
      std::vector<int> widths(text.size(), -1);
      SIZE size{};
      ASSERT_TRUE(GetTextExtentExPoint(screen, text.data(), n, 100000, &all, widths.data(), &size));
      ASSERT_EQ(all, n);
      ASSERT_TRUE(std::is_sorted(widths.begin(), widths.end()));
      for (int limit = 0; limit <= size.cx + 1; ++limit) {
        const int expected = static_cast<int>(
            std::upper_bound(widths.begin(), widths.end(), limit) - widths.begin());
        int fit = -1;
        ASSERT_TRUE(GetTextExtentExPoint(screen, text.data(), n, limit, &fit, nullptr, nullptr));
        EXPECT_EQ(fit, expected) << "limit " << limit;
      }
    }
  }
}

TEST_F(GdiShaping, KerningNarrowsPairs) {
  ScopedFont font(screen, MakeFont("Arial", -100));
  EXPECT_LT(Width("AVAV"), 2 * Width("A") + 2 * Width("V"));
}

// A character no face has is its face's missing-glyph box, never dropped.
TEST_F(GdiShaping, UncoveredCharactersShowTheMissingGlyph) {
  ScopedFont font(screen, MakeFont("Arial", -40));
  const std::string malayalam = "\xE0\xB4\x85"; // no test font has it
  const auto runs = Draw("a" + malayalam + "b");
  SCOPED_TRACE(Describe(runs));
  ASSERT_EQ(GlyphCount(runs), 3u);
  EXPECT_EQ(runs[0].glyphs[1], 0u);
  EXPECT_GT(Width(malayalam), 0);
}

// A letter and its marks are shaped together, in the first face that covers
// them as they compose (the face the precomposed letter takes), else in the
// letter's face: a decomposed letter draws as its precomposed form does.
TEST_F(GdiShaping, ALetterAndItsMarksShareOneFace) {
  const std::string nfcViet = "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t";           // Tiếng Việt
  const std::string nfdViet = "Tie\xCC\x82\xCC\x81ng Vie\xCC\xA3\xCC\x82t"; // decomposed
  const struct {
    const char *face;
    std::string decomposed;
    std::string composed; // drawn alike; empty: no precomposed form
    std::string cluster;  // a letter with its marks
    const char *clusterFace;
  } cases[] = {
      // Liberation has no Vietnamese letters and no marks: DejaVu Sans lends both.
      {"Arial", nfdViet, nfcViet, "e\xCC\x82\xCC\x81", "DejaVu Sans"},
      {"Arial", nfdViet, nfcViet, "e\xCC\xA3\xCC\x82", "DejaVu Sans"},
      // DejaVu Sans Mono has the marks, and one letter precomposed of the two.
      {"DejaVu Sans Mono", nfdViet, nfcViet, "e\xCC\x82\xCC\x81", "DejaVu Sans"},
      {"DejaVu Sans Mono", nfdViet, nfcViet, "e\xCC\xA3\xCC\x82", "DejaVu Sans Mono"},
      {"DejaVu Sans", nfdViet, nfcViet, "e\xCC\x82\xCC\x81", "DejaVu Sans"},
      // The letter composes in the letter's own face.
      {"Arial", "Cafe" + kAcute, "Caf\xC3\xA9", "e" + kAcute, "Liberation Sans"},
      // No precomposed x with acute: the face that has both.
      {"Arial", "x" + kAcute, "", "x" + kAcute, "DejaVu Sans"},
      // No face has the mark: the letter's face, with its missing-glyph box.
      {"Arial", "a\xE1\xAA\xB0", "", "a\xE1\xAA\xB0", "Liberation Sans"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.face) + ": " + c.decomposed);
    ScopedFont font(screen, MakeFont(c.face, -40));
    const auto runs = Draw(c.decomposed);
    SCOPED_TRACE(Describe(runs));
    const auto *run = RunOf(runs, c.cluster);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->face, c.clusterFace);
    for (const auto &r : runs) {
      // No run starts with a mark.
      EXPECT_NE(static_cast<unsigned char>(r.text[0]), 0xCC) << r.text;
    }
    if (!c.composed.empty()) {
      const auto composed = Draw(c.composed);
      ASSERT_EQ(runs.size(), composed.size()) << Describe(composed);
      for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].face, composed[i].face);
        EXPECT_EQ(runs[i].glyphs, composed[i].glyphs);
        EXPECT_NEAR(runs[i].end, composed[i].end, 0.01);
      }
      EXPECT_EQ(Width(c.decomposed), Width(c.composed));
    }
  }
}

// A base and its marks are one character to a fit: no fit ends between them.
TEST_F(GdiShaping, AMarkStaysWithItsBaseInAFit) {
  ScopedFont font(screen, MakeFont("Arial", -40));
  for (const std::string base : {"e", "x"}) {
    SCOPED_TRACE(base);
    const std::string text = base + kAcute + base + kAcute;
    const int n = static_cast<int>(text.size());
    const LONG one = Width(base + kAcute);
    for (int limit : {static_cast<int>(one), static_cast<int>(one) + 1}) {
      int fit = -1;
      std::vector<int> widths(text.size(), -1);
      ASSERT_TRUE(
          GetTextExtentExPoint(screen, text.data(), n, limit, &fit, widths.data(), nullptr));
      EXPECT_EQ(fit, 3);
      EXPECT_EQ(widths[0], one);
      EXPECT_EQ(widths[1], one);
      EXPECT_EQ(widths[2], one);
    }
    int fit = -1;
    ASSERT_TRUE(GetTextExtentExPoint(screen, text.data(), n, static_cast<int>(one) - 1, &fit,
                                     nullptr, nullptr));
    EXPECT_EQ(fit, 0);
  }
}

// For every script, the fit of the whole, its last prefix width, the extent
// and the width drawn are one and the same.
TEST_F(GdiShaping, FitPrefixWidthsAndDrawnWidthAgree) {
  struct Case {
    const char *face;
    std::string text;
  };
  const Case cases[] = {
      {"DejaVu Sans", kLamAlef},
      {"Noto Naskh Arabic", kSalam + " " + kSalam},
      {"Arial", kShalom + " " + kOlam},
      {"Arial", "hello " + kSalam + " world"},
      {"Noto Sans Devanagari", kKssa + " " + kKi},
      {"Arial", "e" + kAcute + "x" + kAcute},
      {"Arial", "AVAV Wavy Tea"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    ScopedFont font(screen, MakeFont(c.face, -40));
    const int n = static_cast<int>(c.text.size());
    int fit = -1;
    std::vector<int> widths(c.text.size(), -1);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentExPoint(screen, c.text.data(), n, 100000, &fit, widths.data(), &size));
    EXPECT_EQ(fit, n);
    EXPECT_EQ(widths.back(), size.cx);
    EXPECT_EQ(LOWORD(GetTextExtent(screen, c.text.data(), n)), size.cx);
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
    const auto runs = Draw(c.text);
    ASSERT_FALSE(runs.empty());
    double left = 1e9, right = -1e9;
    for (const auto &r : runs) {
      left = std::min(left, Left(r));
      right = std::max(right, r.end);
    }
    EXPECT_NEAR(left, 10, 0.5);
    EXPECT_NEAR(right - 10, size.cx, 1.0);
    // Each prefix that ends between clusters measures as the prefix alone
    // would be drawn from here: never wider than the whole.
    EXPECT_LE(widths.front(), size.cx);
  }
}

// A piece of a named line takes its direction from the whole line, not
// from itself.
TEST_F(GdiShaping, APieceTakesTheLevelsOfItsLine) {
  ScopedFont font(screen, MakeFont("Arial", -40));
  const std::string line = kShalom + " abc " + kOlam;
  const char *piece = line.data() + kShalom.size() + 1; // "abc עולם"
  const int count = static_cast<int>(line.size() - kShalom.size() - 1);

  EXPECT_EQ(SetTextParagraph(screen, line.data(), static_cast<int>(line.size())), TA_RTLREADING);
  test::TakeGlyphRuns();
  TextOut(screen, 10, 10, piece, count);
  auto runs = test::TakeGlyphRuns();
  SCOPED_TRACE(Describe(runs));
  ASSERT_TRUE(RunOf(runs, "abc") && RunOf(runs, kOlam));
  EXPECT_GT(Left(*RunOf(runs, "abc")), Left(*RunOf(runs, kOlam))); // right to left

  EXPECT_EQ(SetTextParagraph(screen, nullptr, 0), TA_LEFT);
  TextOut(screen, 10, 10, piece, count);
  runs = test::TakeGlyphRuns();
  ASSERT_TRUE(RunOf(runs, "abc") && RunOf(runs, kOlam));
  EXPECT_LT(Left(*RunOf(runs, "abc")), Left(*RunOf(runs, kOlam))); // alone: left to right
}

TEST_F(GdiShaping, ReadingOrderOfALineIsItsFirstStrongCharacter) {
  const struct {
    std::string line;
    UINT order;
  } cases[] = {
      {kShalom + " abc", TA_RTLREADING},
      {"abc " + kShalom, TA_LEFT},
      {"123 " + kSalam, TA_RTLREADING},
      {"123 ...", TA_LEFT},
      {"", TA_LEFT},
      {"\xE9t\xE9 " + kOlam, TA_LEFT},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SetTextParagraph(screen, c.line.data(), static_cast<int>(c.line.size())), c.order);
  }
  EXPECT_EQ(SetTextParagraph(screen, "abc", -1), GDI_ERROR);
  EXPECT_EQ(SetTextParagraph(0, "abc", 3), GDI_ERROR);
}

// A huge right-to-left line is analysed only as far as it is measured.
TEST_F(GdiShaping, AHugeRightToLeftLineFitsAtOnce) {
  ScopedFont font(screen, MakeFont("Arial", -20));
  std::string line;
  while (line.size() < 10 * 1024 * 1024) {
    line += kShalom + " ";
  }
  const int n = static_cast<int>(line.size());
  ASSERT_EQ(SetTextParagraph(screen, line.data(), n), TA_RTLREADING);
  int fit = 0;
  ASSERT_TRUE(GetTextExtentExPoint(screen, line.data(), n, 1500, &fit, nullptr, nullptr));
  EXPECT_GT(fit, 0);
  EXPECT_LT(fit, 2000);
  SetTextParagraph(screen, nullptr, 0);
}

} // namespace
