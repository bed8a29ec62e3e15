// The page header: the document's name and "Page N of M" over every page,
// a rule under them, the body two lines lower; and the count of pages that
// gives M, made without drawing.
#include "tests/output/layout_fixture.h"

#include <algorithm>

namespace {

// With the header the body starts at 230: a page holds 3 lines, at 230, 330
// and 430. "Page 1 of 3" is 11 characters, 550 pixels, set flush with the
// right margin at 1030.
class LayoutHeader : public LayoutFixture {
protected:
  // The base class goes first, so that the header settings are made on top of what it prepares.
  void SetUp() override {
    LayoutFixture::SetUp();
    appstate.bHeader = TRUE;
    header = {"A.TXT", 0, 1, 0};
  }

  static std::vector<testdrv::Call> Of(testdrv::CallKind kind) {
    std::vector<testdrv::Call> calls;
    for (const testdrv::Call &c : testdrv::Calls()) {
      if (c.kind == kind)
        calls.push_back(c);
    }
    return calls;
  }

  // The "Page N of M" texts, in the order drawn.
  static std::vector<std::string> PageNumbers() {
    std::vector<std::string> numbers;
    // The header is drawn with TextOut and the body with TabbedTextOut, so a body line that
    // happened to begin with "Page " would not get into this list.
    for (const testdrv::Call &c : Of(testdrv::CallKind::TextOut)) {
      if (c.text.rfind("Page ", 0) == 0)
        numbers.push_back(c.text);
    }
    return numbers;
  }

  // What PageNumbers should give for a whole print run: for 2 pages, "Page 1 of 2" and "Page 2 of
  // 2".
  static std::vector<std::string> Numbered(int pages) {
    std::vector<std::string> numbers;
    for (int i = 1; i <= pages; ++i)
      numbers.push_back("Page " + std::to_string(i) + " of " + std::to_string(pages));
    return numbers;
  }

  // The pages a count makes of the text, in slices of the given size.
  int Count(const std::string &content, DWORD slice) {
    HGLOBAL block = Text(content);
    testdrv::Configure(config);
    HDC printer = CreateDC("TEST", "Test", "TEST:", nullptr);
    PAGEMETRICS page;
    ReadPageMetrics(printer, &page);
    // The position starts at zero and carries the count from slice to slice; the page number it
    // holds is the result only once bDone is set.
    SCANPOS count = {};
    int slices = 0;
    // A count that made no progress would end here with a wrong result instead of looping for
    // ever. A slice of 0 takes the whole text in one call.
    while (!count.bDone && slices < 100000) {
      EXPECT_EQ(CountPages(printer, &page, block, &count, slice, nullptr), LAYOUT_DONE);
      ++slices;
    }
    DeleteDC(printer);
    return count.nPage;
  }
};

TEST_F(LayoutHeader, EveryPageStartsWithTheHeaderAndTheBodyMovesDown) {
  EXPECT_EQ(Run(PASS_PRINT, Join(Lines(7))), LAYOUT_DONE);
  // Page 1 as drawn, in order; the rule is half a point (2 pixels) thick,
  // halfway down the line under the header.
  std::vector<testdrv::Call> calls = testdrv::Calls();
  // Text, rules and page ends go into one list of strings, so that their order is compared along
  // with their positions. The number comes before the name, because the name gets only the room
  // the number leaves. The rule's y is 179: the line under the header runs from 130 to 230, its
  // middle is 180, and half of the rule's 2 pixels lie above that.
  std::vector<std::string> seen;
  for (const testdrv::Call &c : calls) {
    if (c.kind == testdrv::CallKind::TextOut || c.kind == testdrv::CallKind::TabbedTextOut)
      seen.push_back(c.text + "@" + std::to_string(c.x) + "," + std::to_string(c.y));
    if (c.kind == testdrv::CallKind::PatBlt)
      seen.push_back("rule@" + std::to_string(c.x) + "," + std::to_string(c.y) + "," +
                     std::to_string(c.width) + "x" + std::to_string(c.height));
    if (c.kind == testdrv::CallKind::EndPage)
      seen.push_back("end");
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{
                "Page 1 of 3@480,30", "A.TXT@30,30", "rule@30,179,1000x2", "line1@30,230",
                "line2@30,330", "line3@30,430", "end", "Page 2 of 3@480,30", "A.TXT@30,30",
                "rule@30,179,1000x2", "line4@30,230", "line5@30,330", "line6@30,430", "end",
                "Page 3 of 3@480,30", "A.TXT@30,30", "rule@30,179,1000x2", "line7@30,230", "end"}));
}

TEST_F(LayoutHeader, TheCountMatchesThePagesPrinted) {
  struct Case {
    const char *what;
    std::string text;
    int columns;
    int spacing;
    BOOL fanfold;
    int pages;
  };
  // With the header a column holds 3 lines. Double spacing puts lines at 230 and 430 only, two a
  // page, so 5 lines take 3 pages. The text with "a", 8 empty lines and "b" has 10 lines: pages 2
  // and 3 are blank but still printed and counted, and "b" is on page 4. Empty lines after the
  // last text add no page. The 70 characters break into 20, 20, 20 and 10, which with 3 more lines
  // makes 7 pieces on 3 pages.
  const Case cases[] = {
      {"one column", Join(Lines(7)), 1, 1, TRUE, 3},
      {"a last line that exactly fills its page", Join(Lines(9)), 1, 1, TRUE, 3},
      {"and empty lines after it", Join(Lines(9)) + "\n\n\n\n", 1, 1, TRUE, 3},
      {"two columns", Join(Lines(13)), 2, 1, TRUE, 3},
      {"two columns exactly full", Join(Lines(12)), 2, 1, TRUE, 2},
      {"double spacing", Join(Lines(5)), 1, 2, TRUE, 3},
      {"manual feed", Join(Lines(7)), 1, 1, FALSE, 3},
      {"pages of nothing but empty lines between text", "a\n" + std::string(8, '\n') + "b", 1, 1,
       TRUE, 4},
      {"a long line broken into four pieces", std::string(70, 'x') + "\n" + Join(Lines(3)), 1, 1,
       TRUE, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    testdrv::Reset();
    // Message boxes left over from an earlier case would be counted with this one's.
    test::TakeMessageBoxes();
    appstate.nColumns = c.columns;
    appstate.nSpacing = c.spacing;
    appstate.bFanfold = c.fanfold;
    EXPECT_EQ(Run(PASS_PRINT, c.text), LAYOUT_DONE);
    EXPECT_EQ(PageEnds(), c.pages);
    EXPECT_EQ(PageNumbers(), Numbered(c.pages));
    // Manual feed asks for paper between pages, not before the first: 3 pages give 2 message
    // boxes. Fanfold paper gives none.
    EXPECT_EQ(static_cast<int>(test::TakeMessageBoxes().size()), c.fanfold ? 0 : c.pages - 1);
    // A slice of 3 pieces ends just where a one-column, single-spaced page does, and a slice of 1
    // also stops inside pages; neither may gain or lose a page against the count made in one go.
    for (DWORD slice : {0u, 1u, 3u})
      EXPECT_EQ(Count(c.text, slice), c.pages) << "slices of " << slice;
  }
}

TEST_F(LayoutHeader, ACountWithoutTheHeaderMatchesThePagesPrintedToo) {
  appstate.bHeader = FALSE;
  // Without the header a page holds 5 lines, so 5 and 10 fill their last page exactly and 6 and 11
  // go one line over: 1, 1, 2, 2 and 3 pages.
  for (int lines : {1, 5, 6, 10, 11}) {
    SCOPED_TRACE(lines);
    testdrv::Reset();
    Run(PASS_PRINT, Join(Lines(lines)));
    EXPECT_EQ(Count(Join(Lines(lines)), 2), PageEnds());
    EXPECT_TRUE(PageNumbers().empty());
  }
}

TEST_F(LayoutHeader, ThePreviewShowsTheCountOnceKnown) {
  struct Case {
    int count;
    const char *number;
  };
  for (const Case &c : {Case{0, "Page 1 of ..."}, Case{4, "Page 1 of 4"}}) {
    SCOPED_TRACE(c.number);
    testdrv::Reset();
    // The preview takes M from here and does not work it out itself: the 12 lines below would make
    // 4 pages, yet a count of 0, meaning not known yet, is shown as "...".
    header.pageCount = c.count;
    Run(PASS_PREVIEW, Join(Lines(12)));
    EXPECT_EQ(PageNumbers(), std::vector<std::string>{c.number});
    EXPECT_EQ(DrawnTexts().size(), 2u + 3u) << "the header and the first page";
    EXPECT_EQ(PageEnds(), 0);
  }
}

TEST_F(LayoutHeader, InTwoColumnsTheHeaderSpansThePage) {
  appstate.nColumns = 2;
  Run(PASS_PREVIEW, Join(Lines(8)));
  std::vector<DrawnPiece> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 8u);
  // "Page 1 of ..." is 13 characters, 650 pixels, and 1030 - 650 = 380: the number is flush with
  // the right margin of the page, not of the first column.
  EXPECT_EQ(drawn[0], (DrawnPiece{380, 30, "Page 1 of ..."}));
  std::vector<testdrv::Call> rules = Of(testdrv::CallKind::PatBlt);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].x, 30);
  EXPECT_EQ(rules[0].width, 1000);
  // After the number and the name come three lines of the first column, so index 5 is the first
  // line of the second.
  EXPECT_EQ(drawn[5], (DrawnPiece{530 + MARGIN, 230, "line4"})) << "both columns start lower";
}

TEST_F(LayoutHeader, ANameTooLongIsShortenedBeforeTheNumber) {
  struct Case {
    const char *what;
    int horzRes;
    const char *name;
    std::vector<std::string> texts;
  };
  // Room for the name: the width less the number and a gap of two characters.
  const Case cases[] = {
      {"a name that fits", 1060, "A.TXT", {"Page 1 of ...", "A.TXT"}},
      {"a name cut with an ellipsis",
       1060,
       "a-very-long-document-name.txt",
       {"Page 1 of ...", "a-ve\xE2\x80\xA6"}},
      {"no room for the name", 760, "A.TXT", {"Page 1 of ..."}},
      {"no room for the number either", 500, "A.TXT", {"Page 1 \xE2\x80\xA6"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    testdrv::Reset();
    config.horzRes = c.horzRes;
    header.name = c.name;
    Run(PASS_PREVIEW, "body");
    std::vector<testdrv::Call> texts = Of(testdrv::CallKind::TextOut);
    std::vector<std::string> shown;
    for (const testdrv::Call &t : texts) {
      shown.push_back(t.text);
      int characters = 0;
      // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the three
      // bytes of the ellipsis make one character, 50 pixels wide.
      for (unsigned char ch : t.text)
        characters += (ch & 0xC0) != 0x80;
      EXPECT_GE(t.x, MARGIN);
      EXPECT_LE(t.x + CHAR * characters, c.horzRes - MARGIN) << t.text;
      // The first text is the number, drawn before the name; comparing addresses works because t
      // refers to the element in texts itself. A name has to end at least two characters before
      // the number begins.
      if (&t != &texts.front()) {
        EXPECT_LE(t.x + CHAR * characters + 2 * CHAR, texts.front().x) << "runs into the number";
      }
    }
    EXPECT_EQ(shown, c.texts);
  }
}

TEST_F(LayoutHeader, AStoppedCopyDrawsNoHeader) {
  appstate.bStopped = TRUE;
  Run(PASS_PRINT, Join(Lines(3)));
  EXPECT_TRUE(Drawn().empty());
  // A stopped copy draws neither header nor body, but the page it was on is still ended.
  EXPECT_EQ(PageEnds(), 1);
}

TEST(DocumentName, IsTheFileNameWithoutItsFolderOrClipboard) {
  struct Case {
    const char *file;
    BOOL clip;
    const char *name;
  };
  // This test runs without the fixture, so it puts the global state back itself. The checks in the
  // loop are EXPECTs, which go on after a failure, so a mismatch does not skip the restore below.
  APPSTATE saved = appstate;
  // Only "/" separates folders: a backslash belongs to the name. With bClipText set the result is
  // "Clipboard" even though a file name is still there.
  for (const Case &c :
       {Case{"/home/user/docs/report.txt", FALSE, "report.txt"},
        Case{"report.txt", FALSE, "report.txt"}, Case{"odd\\name.txt", FALSE, "odd\\name.txt"},
        Case{"/home/user/docs/report.txt", TRUE, "Clipboard"}}) {
    SCOPED_TRACE(c.file);
    lstrcpy(appstate.szFileName, c.file);
    appstate.bClipText = c.clip;
    EXPECT_STREQ(DocumentName(), c.name);
  }
  appstate = saved;
}

} // namespace
