// The PDF writer for text pages on its own: its numbers, the content streams
// it makes of glyph runs and fills, the subsets of its fonts, the order and
// the threads of its pages, and the files it writes, read back with poppler
// and checked with qpdf.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <hb-ot.h>
#include <hb.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "drivers/common/pdf/deflater.h"
#include "drivers/common/pdf/document_writer.h"
#include "drivers/common/pdf/embedded_font.h"
#include "drivers/common/pdf/number_text.h"
#include "drivers/common/pdf/page_content.h"
#include "drivers/common/pdf/page_queue.h"
#include "tests/drivers/pdf_driver_fixture.h"
#include "tests/support/temp_folder.h"

namespace drivertest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace win::pdfwriter;

// TrueType outlines, where kCff below has CFF ones; the subset test runs over both kinds.
const std::string kSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
const std::string kHebrew =
    std::string(KORVANEL_SOURCE_DIR) + "/tests/support/fonts/NotoSansHebrew-Regular.ttf";
const std::string kCff = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";

// Letter paper at 300 dpi with a quarter-inch border.
constexpr PageSetup kLetter{612, 792, 18, 18, 300, 300};
// 50 pixels at 300 dpi are 50 / 300 * 72 = 12 points.
constexpr double kEm = 50; // device pixels

// The glyph of a character in a font file.
unsigned GlyphOf(const std::string &file, char32_t c) {
  // Asks HarfBuzz directly and not the writer's own font class, so the expected ids are found
  // independently. A character the face lacks gives 0, the missing-glyph box.
  hb_blob_t *blob = hb_blob_create_from_file(file.c_str());
  hb_face_t *face = hb_face_create(blob, 0);
  hb_font_t *font = hb_font_create(face);
  hb_codepoint_t glyph = 0;
  hb_font_get_nominal_glyph(font, c, &glyph);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return glyph;
}

// A run as the core hands it over: the glyphs at x from 100 on the baseline
// y 200, each where the font's advance puts it unless moves says otherwise.
struct TestRun {
  // These three members own what run points into, so a TestRun must stay alive, and not be moved
  // about, while its run is in use.
  std::vector<win::drv::RunGlyph> glyphs;
  std::vector<win::drv::RunCluster> clusters;
  std::string text;
  win::drv::GlyphRun run{};

  // Widths are in 1/1000 em: a glyph 500 wide advances x by 500 * 50 / 1000 = 25 pixels. A move is
  // added before its glyph and stays in x, so the later glyphs shift with it and only one gap
  // opens.
  TestRun(EmbeddedFont &font, const std::string &file, std::vector<unsigned> ids, std::string t,
          bool plain, std::vector<double> moves = {})
      : text(std::move(t)) {
    double x = 100;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      x += i < moves.size() ? moves[i] : 0;
      glyphs.push_back({ids[i], x, 200});
      x += font.width(ids[i]) * kEm / 1000;
    }
    run.face = {file.c_str(), 0, kEm, kEm, false, false};
    run.plain = plain;
    link();
  }
  // Must be called again after clusters is assigned or a vector changes size, as run would keep
  // the old pointers and counts. An empty cluster list is handed over as null. Editing a glyph's y
  // in place needs no new link.
  void link() {
    run.glyphs = glyphs.data();
    run.glyphCount = static_cast<int>(glyphs.size());
    run.text = text.data();
    run.textBytes = static_cast<int>(text.size());
    run.clusters = clusters.empty() ? nullptr : clusters.data();
    run.clusterCount = static_cast<int>(clusters.size());
  }
};

// Counts matches that do not overlap. The needle must not be empty, or the search would never move
// on.
int Count(const std::string &haystack, const std::string &needle) {
  int n = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size()))
    ++n;
  return n;
}

// The unpacked size is not known beforehand, so the buffer grows fourfold until the data fits:
// 19500 bytes fail at 4096 and 16384 and fit at 65536. Any other error gives a text that no test
// expects. uncompress wants the zlib header and checksum, so a bare deflate stream is refused too.
std::string Inflate(const std::string &packed) {
  for (std::size_t size = 4096;; size *= 4) {
    std::string out(size, '\0');
    // Goes in as the room in out and comes back as the number of bytes written.
    uLongf n = out.size();
    const int result = uncompress(reinterpret_cast<Bytef *>(out.data()), &n,
                                  reinterpret_cast<const Bytef *>(packed.data()), packed.size());
    if (result == Z_OK) {
      out.resize(n);
      return out;
    }
    if (result != Z_BUF_ERROR)
      return "(not a zlib stream)";
  }
}

// The table holds the edges: 0.995 rounds up to 1.00 and loses its zeros and point, -0.0001 rounds
// to 0 without a minus sign, and 2.5 with no decimals goes away from zero to 3. Nine decimals
// asked for give six, 1e20 is held to a largest value written without an exponent, and NaN becomes
// 0, so that a number always comes out.
TEST(PdfNumbers, AreWrittenWithFixedDecimalsAndNoTrailingZeros) {
  struct Case {
    double value;
    int decimals;
    const char *text;
  } cases[] = {
      {0, 2, "0"},         {12.5, 2, "12.5"},          {-3, 2, "-3"},
      {0.001, 3, "0.001"}, {1.23456, 2, "1.23"},       {0.995, 2, "1"},
      {-0.0001, 2, "0"},   {-0.006, 2, "-0.01"},       {1000000, 0, "1000000"},
      {2.5, 0, "3"},       {0.1234567, 9, "0.123457"}, {1e20, 1, "9000000000000"},
      {NAN, 2, "0"},       {-41.66667, 4, "-41.6667"},
  };
  for (const Case &c : cases) {
    // The x already there shows that the number is appended and the string not replaced.
    std::string out = "x";
    AppendReal(out, c.value, c.decimals);
    EXPECT_EQ(out, std::string("x") + c.text) << c.value << " with " << c.decimals;
  }
  std::string ints;
  AppendInt(ints, -9223372036854775807LL);
  AppendInt(ints, 0);
  // The final 0 is the second number: AppendInt puts no separator between them, so callers add
  // their own.
  EXPECT_EQ(ints, "-92233720368547758070");
}

class PdfContent : public ::testing::Test {
protected:
  // Kept for the whole test because the font remembers which character each glyph was first met
  // for; a later run's need of ActualText depends on it.
  EmbeddedFont sans_{kSans, 0, 10};
  PageContent page_{kLetter};
  unsigned g(char32_t c) const { return GlyphOf(kSans, c); }
};

TEST_F(PdfContent, PageMapsDevicePixelsOntoTheSheetAndEndsBalanced) {
  const std::string stream = page_.take();
  // 72 / 300 = 0.24 points per device pixel. The minus turns y downwards, and the origin goes to
  // the printable area's top left: 18 across and 792 - 18 = 774 up. The closing Q restores what q
  // saved.
  EXPECT_EQ(stream, "q 0.24 0 0 -0.24 18 774 cm\nQ\n");
  EXPECT_EQ(page_.take(), stream) << "every page starts afresh";
}

TEST_F(PdfContent, PlainRunIsOneTextObjectOfGlyphIdsWithoutActualText) {
  TestRun r(sans_, kSans, {g('T'), g('e'), g('x'), g('t')}, "Text", true);
  page_.glyphs(r.run, sans_, 1);
  const std::string s = page_.take();
  char hex[32];
  // Each glyph id takes four hex digits, two bytes, whatever its value.
  std::snprintf(hex, sizeof hex, "<%04X%04X%04X%04X>", g('T'), g('e'), g('x'), g('t'));
  // The font is selected at size 1 and the text matrix carries the 50 pixel em. Its -50 undoes the
  // page's flip, without which the letters would stand on their heads.
  EXPECT_THAT(s, HasSubstr("BT\n/F1 1 Tf\n0 0 0 rg\n50 0 0 -50 100 200 Tm\n[" + std::string(hex) +
                           "] TJ\nET\n"));
  EXPECT_THAT(s, Not(HasSubstr("ActualText")));
  EXPECT_EQ(Count(s, "BT"), 1);
}

// A glyph that the shaping moved from the font's advance (kerning, a tab)
// is placed with a TJ number: 1/1000 em, positive to the left.
TEST_F(PdfContent, MovedGlyphsArePlacedWithTjNumbers) {
  struct Case {
    double move; // device pixels before the second glyph
    // With an em of 50 pixels, -1 pixel is 20 to the left, 2.5 is -50 and 100 is -2000. A move of
    // 0.001 pixel is 0.02 of a unit, too little to write: the lone "<" marks that both glyphs
    // share one hex string.
    const char *between;
  } cases[] = {{-1, ">20<"}, {2.5, ">-50<"}, {0.001, "<"}, {100, ">-2000<"}};
  for (const Case &c : cases) {
    TestRun r(sans_, kSans, {g('A'), g('V')}, "AV", true, {0, c.move});
    page_.glyphs(r.run, sans_, 1);
    const std::string s = page_.take();
    char expected[64];
    std::snprintf(expected, sizeof expected, "[<%04X%s%04X>] TJ", g('A'),
                  std::strcmp(c.between, "<") == 0 ? "" : c.between, g('V'));
    EXPECT_THAT(s, HasSubstr(expected)) << c.move;
  }
}

// Right to left, each letter carries its own text (glyphs are in visual
// order); the space between the words stays a glyph.
TEST_F(PdfContent, RightToLeftRunCarriesEachClustersText) {
  EmbeddedFont hebrew(kHebrew, 0, 11);
  const std::string text = "\xd7\xa9\xd7\x9c \xd7\x90"; // shin lamed, space, alef
  std::vector<unsigned> visual = {GlyphOf(kHebrew, U'\u05D0'), GlyphOf(kHebrew, U' '),
                                  GlyphOf(kHebrew, U'\u05DC'), GlyphOf(kHebrew, U'\u05E9')};
  TestRun r(hebrew, kHebrew, visual, text, false);
  // Each pair is text bytes, then glyphs. The bytes add up to the text's 7, but are listed from
  // its end: alef 2, space 1, lamed 2, shin 2. The backward flag below tells the writer to read
  // them so.
  r.clusters = {{2, 1}, {1, 1}, {2, 1}, {2, 1}}; // glyph order: from the text's end
  r.run.backward = true;
  r.link();
  page_.glyphs(r.run, hebrew, 2);
  const std::string s = page_.take();
  // Three spans for four glyphs: the letters have one each and the space has none.
  EXPECT_EQ(Count(s, "BDC"), 3);
  EXPECT_EQ(Count(s, "EMC"), 3);
  // The spans follow the glyphs' order on the page, left to right, which is the reverse of the
  // reading order.
  const std::size_t alef = s.find("<FEFF05D0>"), lamed = s.find("<FEFF05DC>"),
                    shin = s.find("<FEFF05E9>");
  ASSERT_NE(alef, std::string::npos) << s;
  EXPECT_LT(alef, lamed);
  EXPECT_LT(lamed, shin);
}

struct ClusterCase {
  const char *name;
  const char *text;
  std::vector<char32_t> glyphsOf; // 0: the missing-glyph box
  // Text bytes first, then glyphs: {3, 1} is three bytes drawn as one glyph. An empty list goes
  // with a plain run, whose glyphs each stand for one character.
  std::vector<win::drv::RunCluster> clusters;
  bool plain;
  // UTF-16 in hex without the leading FEFF, which the test's pattern strips.
  std::vector<const char *> spans; // the ActualText strings, in order
};

class PdfClusters : public PdfContent, public ::testing::WithParamInterface<ClusterCase> {};

TEST_P(PdfClusters, GiveTheirTextBackThroughActualTextWhereGlyphsCannot) {
  const ClusterCase &c = GetParam();
  std::vector<unsigned> ids;
  for (char32_t ch : c.glyphsOf)
    ids.push_back(ch ? g(ch) : 0);
  TestRun r(sans_, kSans, ids, c.text, c.plain);
  r.clusters = c.clusters;
  r.link();
  page_.glyphs(r.run, sans_, 1);
  const std::string s = page_.take();
  std::vector<std::string> spans;
  const std::regex span("/ActualText <FEFF([0-9A-F]*)>");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), span); it != std::sregex_iterator(); ++it)
    spans.push_back((*it)[1]);
  // Compares the whole list, so a span too many fails as surely as a missing one. The stream is
  // printed on failure.
  EXPECT_EQ(spans, std::vector<std::string>(c.spans.begin(), c.spans.end())) << s;
  EXPECT_EQ(Count(s, "BDC"), Count(s, "EMC"));
}

// In "office" the second glyph stands for three bytes, so only "ffi" gets a span. U+1F1EB and
// U+1F1F7 lie above FFFF and are written as surrogate pairs, D83C DDEB and D83C DDF7, joined in
// one span. In "BrokenClusters" the second cluster claims five bytes where two are left, so the
// clusters are dropped and one span holds all of "abc".
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfClusters,
    ::testing::Values(
        // "office" with an ffi ligature: only the ligature's letters need it.
        ClusterCase{"Ligature",
                    "office",
                    {U'o', U'\uFB01', U'c', U'e'},
                    {{1, 1}, {3, 1}, {1, 1}, {1, 1}},
                    false,
                    {"006600660069"}},
        // Two characters no face has, drawn as two boxes, in one span.
        ClusterCase{"MissingGlyphs",
                    "a \xf0\x9f\x87\xab\xf0\x9f\x87\xb7",
                    {U'a', U' ', 0, 0},
                    {},
                    true,
                    {"D83CDDEBD83CDDF7"}},
        // A base and its mark in one cluster of two glyphs.
        ClusterCase{"TwoGlyphCluster",
                    "e\xcc\x81x",
                    {U'e', U'\u0301', U'x'},
                    {{3, 2}, {1, 1}},
                    false,
                    {"00650301"}},
        // Clusters that do not add up: the whole run carries its text.
        ClusterCase{
            "BrokenClusters", "abc", {U'a', U'b', U'c'}, {{1, 1}, {5, 2}}, false, {"006100620063"}},
        // Plain, and each glyph its own character: nothing to add.
        ClusterCase{"Plain", "ab c", {U'a', U'b', U' ', U'c'}, {}, true, {}}),
    [](const ::testing::TestParamInfo<ClusterCase> &info) { return info.param.name; });

TEST_F(PdfContent, AGlyphMetForAnotherCharacterCarriesItsText) {
  TestRun first(sans_, kSans, {g('A')}, "A", true);
  page_.glyphs(first.run, sans_, 1);
  // The font has this glyph down as A by now, and that entry does not change, so B can be given
  // back only through ActualText.
  TestRun second(sans_, kSans, {g('A')}, "B", true); // the same glyph, another character
  page_.glyphs(second.run, sans_, 1);
  const std::string s = page_.take();
  EXPECT_EQ(Count(s, "/ActualText <FEFF0042>"), 1) << s;
  // The first run needed no span, as its glyph's entry already says A.
  EXPECT_EQ(Count(s, "ActualText"), 1);
}

TEST_F(PdfContent, FillsLeaveTheTextObjectAndColoursChangeOnlyWhenThey) {
  TestRun a(sans_, kSans, {g('a')}, "a", true);
  a.run.color = RGB(0, 0, 255);
  page_.glyphs(a.run, sans_, 1);
  page_.fill({10, 20, 300, 4, RGB(255, 0, 0)});
  page_.fill({10, 30, 0, 4, RGB(0, 255, 0)}); // empty: nothing
  // The fill turned the colour red, and text and rectangles share one fill colour, so blue has to
  // be set again here. The next run finds blue in force and writes no colour.
  page_.glyphs(a.run, sans_, 1);
  page_.glyphs(a.run, sans_, 1);
  const std::string s = page_.take();
  EXPECT_THAT(s, HasSubstr("0 0 1 rg\n50 0 0 -50"));
  EXPECT_THAT(s, HasSubstr("ET\n1 0 0 rg\n10 20 300 4 re f\nBT\n0 0 1 rg\n"));
  EXPECT_EQ(Count(s, " re f"), 1);
  // Blue, red and blue again; the empty green rectangle sets no colour either.
  EXPECT_EQ(Count(s, "rg"), 3);
  EXPECT_EQ(Count(s, "Tf"), 1) << "the font stays selected across text objects";
}

TEST_F(PdfContent, SyntheticBoldStrokesAndSyntheticSlantLeans) {
  TestRun r(sans_, kSans, {g('a')}, "a", true);
  r.run.face.embolden = true;
  r.run.face.oblique = true;
  page_.glyphs(r.run, sans_, 1);
  TestRun plain(sans_, kSans, {g('b')}, "b", true);
  page_.glyphs(plain.run, sans_, 1);
  const std::string s = page_.take();
  // Mode 2 fills and strokes the outline, which thickens it. The stroke has its own colour, RG,
  // and it must match the fill.
  EXPECT_THAT(s, HasSubstr("2 Tr\n2.083 w\n0 0 0 RG\n"));
  // The third number is the slant: a point one em above the baseline moves 10.63 pixels to the
  // right.
  EXPECT_THAT(s, HasSubstr("50 0 10.63 -50 100 200 Tm"));
  // The text mode outlasts the text that set it, so the plain run has to go back to 0 or it would
  // come out bold as well.
  EXPECT_THAT(s, HasSubstr("0 Tr\n50 0 0 -50 100 200 Tm"));
}

TEST_F(PdfContent, AGlyphOffTheBaselineStartsANewArray) {
  TestRun r(sans_, kSans, {g('e'), g(U'\u0301'), g('x')}, "e\xcc\x81x", false);
  // Device y grows downwards, so 190 is ten pixels above the baseline at 200.
  r.glyphs[1].y = 190; // the mark, raised
  r.clusters = {{3, 2}, {1, 1}};
  r.link();
  page_.glyphs(r.run, sans_, 1);
  const std::string s = page_.take();
  // TJ numbers move only along the baseline. The e, the raised mark and the x back on the baseline
  // therefore each need a text matrix of their own.
  EXPECT_EQ(Count(s, " Tm\n"), 3) << s;
  EXPECT_THAT(s, HasSubstr(" 190 Tm"));
}

TEST(PdfFonts, SubsetKeepsEveryUsedGlyphAtItsIdWithItsWidth) {
  for (const std::string &file : {kSans, kCff}) {
    SCOPED_TRACE(file);
    EmbeddedFont font(file, 0, 5);
    EXPECT_EQ(font.outlines(), file == kCff ? Outlines::Cff : Outlines::TrueType);
    const std::vector<unsigned> used = {GlyphOf(file, U'K'), GlyphOf(file, U'z'),
                                        GlyphOf(file, U'\u00e9')};
    // The glyphs are marked before the subset is made. The width is not needed here, but is asked
    // for ahead of widthArray, which must list these glyphs.
    for (unsigned id : used) {
      ASSERT_NE(id, 0u);
      font.use(id);
      font.width(id);
    }
    const std::string program = font.subsetProgram();
    ASSERT_FALSE(program.empty());
    hb_blob_t *whole = hb_blob_create_from_file(file.c_str());
    // The blob refers to program's bytes without copying them, so program has to outlive it and
    // the face made from it.
    hb_blob_t *blob =
        hb_blob_create(program.data(), program.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t *originalFace = hb_face_create(whole, 0), *subsetFace = hb_face_create(blob, 0);
    hb_font_t *original = hb_font_create(originalFace), *subset = hb_font_create(subsetFace);
    EXPECT_LT(program.size(), hb_blob_get_length(whole) / 4) << "a subset, not the whole face";
    const std::string widths = font.widthArray();
    for (unsigned id : used) {
      SCOPED_TRACE(id);
      // The same id is looked up in both faces: content streams hold the face's own glyph ids, so
      // the subset must not renumber them.
      EXPECT_EQ(hb_font_get_glyph_h_advance(subset, id), hb_font_get_glyph_h_advance(original, id));
      hb_glyph_extents_t extents{};
      ASSERT_TRUE(hb_font_get_glyph_extents(subset, id, &extents));
      EXPECT_GT(extents.width, 0) << "the outline is kept";
      // The width in 1/1000 em, rounded to three decimals. An advance of 1366 in an em of 2048
      // gives 666.992.
      const double w = std::round(hb_font_get_glyph_h_advance(original, id) * 1000.0 /
                                  hb_face_get_upem(originalFace) * 1000) /
                       1000;
      std::string text;
      AppendReal(text, w, 3);
      EXPECT_THAT(widths, ::testing::ContainsRegex(std::to_string(id) + " \\[" + text + "\\]"))
          << widths;
    }
    // Glyph 0 was never marked as used, yet has to be kept, since characters the face lacks are
    // drawn with it.
    hb_glyph_extents_t box{}, originalBox{};
    hb_font_get_glyph_extents(subset, 0, &box);
    hb_font_get_glyph_extents(original, 0, &originalBox);
    EXPECT_EQ(box.width, originalBox.width) << "the missing-glyph box draws as in the face";
    if (file == kSans) {
      EXPECT_GT(box.width, 0);
    }
    hb_glyph_extents_t dropped{};
    // Q's id lies in the face but was not used: its slot stays, without an outline, so the other
    // ids hold.
    hb_font_get_glyph_extents(subset, GlyphOf(file, U'Q'), &dropped);
    EXPECT_EQ(dropped.width, 0) << "an unused glyph is empty";
    hb_font_destroy(original);
    hb_font_destroy(subset);
    hb_face_destroy(originalFace);
    hb_face_destroy(subsetFace);
    hb_blob_destroy(blob);
    hb_blob_destroy(whole);
  }
}

TEST(PdfFonts, ToUnicodeHoldsOneEntryPerGlyphAsFirstMet) {
  EmbeddedFont font(kSans, 0, 5);
  // The first call makes the entry and the second finds it in agreement. Only a different
  // character gets false, which tells the caller that the glyph's text must be carried another
  // way.
  EXPECT_TRUE(font.mapsTo(36, U'A'));
  EXPECT_TRUE(font.mapsTo(36, U'A'));
  EXPECT_FALSE(font.mapsTo(36, U'B')) << "the entry never changes";
  // One glyph may stand for several characters. Where an entry exists, as for 36 on the next line,
  // the call changes nothing.
  font.mapIfFree(700, U"ffi");
  font.mapIfFree(36, U"xy"); // taken already
  EXPECT_TRUE(font.mapsTo(800, U'\U0001F600'));
  const std::string map = font.toUnicodeMap();
  // The glyphs 36, 700 and 800 are 0024, 02BC and 0320 in hex, listed in rising order. The
  // ligature maps to three UTF-16 units and U+1F600 to a surrogate pair.
  EXPECT_THAT(map, HasSubstr("3 beginbfchar\n<0024> <0041>\n<02BC> <006600660069>\n"
                             "<0320> <D83DDE00>\nendbfchar\n"));
  EXPECT_THAT(map, HasSubstr("begincodespacerange\n<0000> <FFFF>\nendcodespacerange"));
}

TEST(PdfPageQueue, GivesPagesBackInOrderWhateverTheThreads) {
  for (int threads : {0, 1, 4}) {
    SCOPED_TRACE(threads);
    PageQueue queue(threads, Codec::Libdeflate, 6);
    std::vector<std::string> out;
    std::string compressed;
    for (int i = 0; i < 60; ++i) {
      // The pages differ in length, so workers may finish them out of turn. The number at the end
      // tells which page came back.
      queue.push(std::string(1000 + i * 37, static_cast<char>('a' + i % 26)) + std::to_string(i));
      // Without waiting, pop gives a page only if the next one in order is ready; a false here is
      // no error. Pages are taken while others are still being pushed, as a writer would do.
      if (i % 7 == 0 && queue.pop(compressed, false))
        out.push_back(Inflate(compressed));
    }
    // Waiting now, pop returns false only when no page is left.
    while (queue.pop(compressed, true))
      out.push_back(Inflate(compressed));
    ASSERT_EQ(out.size(), 60u);
    for (int i = 0; i < 60; ++i)
      EXPECT_TRUE(out[i].ends_with(std::to_string(i)) && out[i].size() > 1000u + i * 37) << i;
  }
}

TEST(PdfPageQueue, StopDropsWhatIsLeftAndJoinsItsThreads) {
  PageQueue queue(3, Codec::Zlib, 9);
  // Large pages at the highest level, to keep the workers busy when stop comes.
  for (int i = 0; i < 50; ++i)
    queue.push(std::string(200000, static_cast<char>(i)));
  queue.stop();
  std::string compressed;
  // Even a waiting pop has to return at once after stop: the dropped pages will never be ready,
  // and a wait for them would not end.
  EXPECT_FALSE(queue.pop(compressed, true));
  queue.push("after"); // compressed on the caller's thread now
  ASSERT_TRUE(queue.pop(compressed, false));
  EXPECT_EQ(Inflate(compressed), "after");
}

TEST(PdfDeflater, BothCodecsMakeStreamsThatFlateDecodeReads) {
  const std::string page = "BT /F1 1 Tf [<0024002500260027>] TJ ET\n";
  std::string repeated;
  for (int i = 0; i < 500; ++i)
    repeated += page;
  for (Codec codec : {Codec::Libdeflate, Codec::Zlib}) {
    // The fastest, a middle and the smallest-output level.
    for (int level : {1, 6, 9}) {
      Deflater deflater(codec, level);
      std::string packed;
      deflater.compress(repeated, packed);
      EXPECT_EQ(Inflate(packed), repeated);
      EXPECT_LT(packed.size(), repeated.size() / 10);
      // packed still holds the last stream, so this also shows that compress replaces its output.
      // An empty page must still give a complete stream, not an empty string.
      deflater.compress("", packed);
      EXPECT_EQ(Inflate(packed), "");
    }
  }
}

// Whole files, read back with poppler and checked with qpdf.
class PdfFile : public ::testing::Test {
protected:
  // Writes pages through a writer with the given threads into name.
  std::string write(const std::string &name, int threads,
                    const std::function<void(DocumentWriter &)> &draw,
                    const char *title = "Test title") {
    const std::string path = dir_.File(name);
    std::ofstream file(path, std::ios::binary);
    WriterOptions options;
    options.threads = threads;
    // The sink reports the stream's state after each write, which is how the writer hears of a
    // failure. finish must come after the drawing, since it completes the file.
    DocumentWriter writer(
        [&file](std::string_view b) { return bool(file.write(b.data(), b.size())); }, kLetter,
        title, options);
    draw(writer);
    EXPECT_TRUE(writer.finish());
    // The file is flushed and closed as this function returns, so the tools that the caller runs
    // on the path see all of it.
    return path;
  }

  TempFolder dir_;
};

TEST_F(PdfFile, PassesQpdfAndReadsBackEveryKindOfRun) {
  EmbeddedFont widths(kSans, 0, 1); // for the test runs' positions only
  const auto g = [](char32_t c) { return GlyphOf(kSans, c); };
  const std::string path = write("kinds.pdf", 2, [&](DocumentWriter &w) {
    TestRun plain(widths, kSans, {g('H'), g('i'), g(' '), g('t'), g('h'), g('e'), g('r'), g('e')},
                  "Hi there", true);
    w.drawGlyphs(plain.run);
    TestRun ligature(widths, kSans, {g('o'), g(U'\uFB01'), g('c'), g('e')}, "office", false);
    ligature.clusters = {{1, 1}, {3, 1}, {1, 1}, {1, 1}};
    // Each run gets a baseline of its own, so that pdftotext gives it back as a separate line.
    for (auto &glyph : ligature.glyphs)
      glyph.y = 300;
    ligature.link();
    w.drawGlyphs(ligature.run);
    TestRun box(widths, kSans, {g('f'), g('l'), g('a'), g('g'), g(' '), 0, 0},
                "flag \xf0\x9f\x87\xab\xf0\x9f\x87\xb7", true);
    for (auto &glyph : box.glyphs)
      glyph.y = 400;
    box.link();
    w.drawGlyphs(box.run);
    w.fillRect({100, 420, 600, 3, RGB(0, 0, 0)});
    w.endPage();
    // Nothing was drawn since the last endPage, and the page must still count: pdfinfo is expected
    // to find two.
    w.endPage(); // a blank page
  });
  EXPECT_THAT(Shell("qpdf --check " + Quoted(path) + " 2>&1"),
              HasSubstr("No syntax or stream encoding errors found"));
  // The exit code is checked apart from the message, as qpdf also ends with a code other than 0
  // when it only has warnings.
  EXPECT_EQ(Shell("qpdf --check " + Quoted(path) + " >/dev/null 2>&1; echo $?"), "0\n");
  // The ligature and the two boxes come back as the characters they stand for. pdftotext ends each
  // page with a form feed, so the blank page adds just the second one.
  EXPECT_EQ(Shell("pdftotext " + Quoted(path) + " -"),
            "Hi there\noffice\nflag \xf0\x9f\x87\xab\xf0\x9f\x87\xb7\n\n\f\f");
  const std::string info = Shell("pdfinfo " + Quoted(path));
  EXPECT_THAT(info, HasSubstr("Title:           Test title\n"));
  EXPECT_THAT(info, HasSubstr("Producer:        Korvanel\n"));
  EXPECT_THAT(info, ::testing::ContainsRegex("CreationDate: +[A-Z][a-z]{2} "));
  EXPECT_THAT(info, HasSubstr("Pages:           2\n"));
  EXPECT_THAT(info, HasSubstr("PDF version:     1.7\n"));
  // The name has the six-letter tag of a subset, and the three yes columns say embedded, subset
  // and with a ToUnicode map.
  EXPECT_THAT(Shell("pdffonts " + Quoted(path)),
              ::testing::ContainsRegex("[A-Z]{6}\\+LiberationSans +CID TrueType +Identity-H +yes "
                                       "+yes +yes"));
}

TEST_F(PdfFile, ManyPagesOnManyThreadsComeOutInOrder) {
  EmbeddedFont widths(kSans, 0, 1);
  const int pages = 40;
  const std::string path = write("many.pdf", 4, [&](DocumentWriter &w) {
    // Each page shows its own number, so a page out of place changes the text that pdftotext
    // returns.
    for (int p = 1; p <= pages; ++p) {
      const std::string number = std::to_string(p);
      std::vector<unsigned> ids;
      for (char c : number)
        ids.push_back(GlyphOf(kSans, static_cast<char32_t>(c)));
      TestRun r(widths, kSans, ids, number, true);
      w.drawGlyphs(r.run);
      w.endPage();
    }
  });
  std::string expected;
  for (int p = 1; p <= pages; ++p)
    expected += std::to_string(p) + "\n\n\f";
  EXPECT_EQ(Shell("pdftotext " + Quoted(path) + " -"), expected);
  EXPECT_EQ(Shell("qpdf --check " + Quoted(path) + " >/dev/null 2>&1; echo $?"), "0\n");
}

TEST_F(PdfFile, TitlesOutsideAsciiAndWithParenthesesSurvive) {
  // Parentheses and the backslash have a meaning inside PDF strings and must not end or alter the
  // title. The second title is all Hebrew, beyond any one-byte Latin encoding.
  for (const char *title : {"Caf\xc3\xa9 (draft) \\ notes", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"}) {
    const std::string path = write(
        "title.pdf", 0, [](DocumentWriter &w) { w.endPage(); }, title);
    EXPECT_THAT(Shell("pdfinfo " + Quoted(path)),
                HasSubstr("Title:           " + std::string(title) + "\n"));
  }
}

// A sink that fails, as a full disk does: the writer says so, and stops.
TEST_F(PdfFile, AFailingSinkIsHeardAndWritesStop) {
  // Once without worker threads and once with three, since the failure has to reach the writer
  // either way.
  for (int threads : {0, 3}) {
    std::size_t written = 0, calls = 0;
    WriterOptions options;
    options.threads = threads;
    DocumentWriter writer(
        [&](std::string_view bytes) {
          ++calls;
          // Refused bytes are not added to written, so a later, smaller piece could still fit.
          // Only the count of calls shows that the writer has stopped trying.
          if (written + bytes.size() > 600)
            return false;
          written += bytes.size();
          return true;
        },
        kLetter, "full", options);
    for (int p = 0; p < 20; ++p)
      writer.endPage();
    // The failure is known before finish, so a caller can give up early; finish then reports it
    // again without calling the sink.
    EXPECT_FALSE(writer.ok());
    const std::size_t callsBefore = calls;
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(calls, callsBefore) << "nothing is written after the failure";
  }
}

} // namespace
} // namespace drivertest
