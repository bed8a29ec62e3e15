// A page layout run on the test printer, with what it drew and ended.
//
// The test printer's font of 24 points at 300 dpi is 100 pixels high and every
// character is 50 pixels wide. The fixture's page is 1060 x 560 pixels with
// margins of 100 thousandths of an inch (30 pixels) all round: a line holds 20
// characters, and a page 5 lines, at y = 30, 130, 230, 330 and 430.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "drivers/test/test_driver.h"
#include "output/layout.h"
#include "platform/api.h"
#include "platform/testing/seams.h"

struct DrawnPiece {
  int x;
  int y;
  std::string text;
  bool operator==(const DrawnPiece &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const DrawnPiece &p) {
  return out << "(" << p.x << ", " << p.y << ", \"" << p.text << "\")";
}

class LayoutFixture : public ::testing::Test {
protected:
  static constexpr int LINE = 100;
  static constexpr int CHAR = 50;
  static constexpr int MARGIN = 30;

  void SetUp() override {
    ASSERT_TRUE(testdrv::Loaded()) << "TEST.DRV not found in " << testdrv::ModulePath();
    testdrv::Reset();
    saved_ = appstate;
    table_ = {};
    appstate.FONTTABLE = table_.data();
    appstate.nCurFont = 0;
    FONTRECORD &font = table_[0];
    font.lfHeight = 24;
    font.lfWeight = FW_NORMAL;
    lstrcpy(font.lfFaceName, "Test");
    appstate.nLeft = appstate.nRight = appstate.nTop = appstate.nBottom = 100;
    appstate.nColumns = 1;
    appstate.nSpacing = 1;
    appstate.bFanfold = TRUE;
    appstate.bStopped = FALSE;
    appstate.bHeader = FALSE;
    config.horzRes = 1060;
    config.vertRes = 560;
    test::TakeBeeps();
    test::TakeMessageBoxes();
  }

  void TearDown() override {
    test::ClearMessageBoxAnswers();
    if (text_)
      GlobalFree(text_);
    appstate = saved_;
    EXPECT_EQ(testdrv::OpenDevices(), 0);
  }

  // A text block as the text store makes it: '\n' stands for the NUL that
  // ends a line, and one more NUL ends the block.
  HGLOBAL Text(const std::string &content) {
    if (text_)
      GlobalFree(text_);
    text_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(content.size() + 1));
    char *p = static_cast<char *>(GlobalLock(text_));
    for (std::size_t i = 0; i < content.size(); ++i)
      p[i] = content[i] == '\n' ? '\0' : content[i];
    GlobalUnlock(text_);
    return text_;
  }

  // One run on a fresh printer context; a print run inside its own document.
  LAYOUTRESULT Run(LAYOUTPASS pass, const std::string &content) {
    return RunBlock(pass, Text(content));
  }

  LAYOUTRESULT RunBlock(LAYOUTPASS pass, HGLOBAL block) {
    testdrv::Configure(config);
    HDC printer = CreateDC("TEST", "Test", "TEST:", nullptr);
    EXPECT_NE(printer, 0u);
    // Every next-sheet prompt is answered; more than a run can ask.
    for (int i = 0; autoAnswer && i < 64; ++i)
      test::AnswerNextMessageBox(IDOK);
    PAGEMETRICS page = {GetDeviceCaps(printer, VERTRES), GetDeviceCaps(printer, HORZRES),
                        GetDeviceCaps(printer, LOGPIXELSY), GetDeviceCaps(printer, LOGPIXELSX)};
    if (pass == PASS_PRINT) {
      EXPECT_GT(Escape(printer, STARTDOC, 4, "test", nullptr), 0);
    }
    LAYOUTRESULT result = LayoutText(printer, &page, block, pass, 0, &header);
    if (pass == PASS_PRINT)
      Escape(printer, ENDDOC, 0, nullptr, nullptr);
    DeleteDC(printer);
    if (autoAnswer)
      test::ClearMessageBoxAnswers();
    return result;
  }

  static std::vector<DrawnPiece> Drawn() {
    std::vector<DrawnPiece> drawn;
    for (const testdrv::Call &c : testdrv::Calls()) {
      if (c.kind == testdrv::CallKind::TabbedTextOut || c.kind == testdrv::CallKind::TextOut)
        drawn.push_back({c.x, c.y, c.text});
    }
    return drawn;
  }

  // What was drawn (text and numbers, with their places) between page ends;
  // nothing may follow the last.
  static std::vector<std::vector<DrawnPiece>> DrawnPages() {
    std::vector<std::vector<DrawnPiece>> pages(1);
    for (const testdrv::Call &c : testdrv::Calls()) {
      if (c.kind == testdrv::CallKind::TabbedTextOut || c.kind == testdrv::CallKind::TextOut)
        pages.back().push_back({c.x, c.y, c.text});
      if (c.kind == testdrv::CallKind::EndPage)
        pages.emplace_back();
    }
    EXPECT_TRUE(pages.back().empty()) << "nothing drawn after the last page end";
    pages.pop_back();
    return pages;
  }

  // A printer context as configured, with its page; the caller deletes it.
  HDC OpenTestPrinter(PAGEMETRICS *page) {
    testdrv::Configure(config);
    HDC printer = CreateDC("TEST", "Test", "TEST:", nullptr);
    EXPECT_NE(printer, 0u);
    ReadPageMetrics(printer, page);
    return printer;
  }

  static std::vector<std::string> DrawnTexts() {
    std::vector<std::string> texts;
    for (const DrawnPiece &p : Drawn())
      texts.push_back(p.text);
    return texts;
  }

  static int PageEnds() {
    int n = 0;
    for (const testdrv::Call &c : testdrv::Calls())
      n += c.kind == testdrv::CallKind::EndPage;
    return n;
  }

  // The pieces drawn before each page end, page by page.
  static std::vector<std::vector<std::string>> Pages() {
    std::vector<std::vector<std::string>> pages(1);
    for (const testdrv::Call &c : testdrv::Calls()) {
      if (c.kind == testdrv::CallKind::TabbedTextOut)
        pages.back().push_back(c.text);
      if (c.kind == testdrv::CallKind::EndPage)
        pages.emplace_back();
    }
    pages.pop_back(); // what follows the last page end was never ejected
    return pages;
  }

  static std::vector<std::string> Lines(int count, const char *prefix = "line") {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
      lines.push_back(prefix + std::to_string(i));
    return lines;
  }

  static std::string Join(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
      text += line + "\n";
    return text;
  }

  testdrv::Config config;
  // What the header shows when appstate.bHeader is on.
  LAYOUTHEADER header = {"NAME.TXT", 0, 1, 0};
  // Off when a test answers the prompts with a script of its own.
  bool autoAnswer = true;

private:
  std::array<FONTRECORD, FONTTABLE_RECORDS> table_ = {};
  APPSTATE saved_;
  HGLOBAL text_ = 0;
};
