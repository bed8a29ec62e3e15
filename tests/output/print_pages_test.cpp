// File > Print Pages... on the test printer: the RANGE dialog's start values,
// what it refuses and where it puts the focus then, and the pages each copy
// prints, with their real numbers.
#include "output/print_pages_dialog.h"

#include <algorithm>

#include "output/print_job.h"
#include "platform/testing/seams.h"
#include "tests/output/print_fixture.h"

namespace {

using testdrv::CallKind;

// Dialog item ids of the two edit boxes. They have to match the ids in the dialog CmdPrintPages
// opens, because the tests reach the boxes through nothing else.
constexpr int FROM = 601;
constexpr int TO = 602;

std::string ItemText(HWND dlg, int id) {
  char text[64] = {};
  GetDlgItemText(dlg, id, text, sizeof text);
  return text;
}

// Selects the box's text and types over it, as the user would.
void TypeInto(HWND dlg, int id, const std::string &text) {
  SetFocus(GetDlgItem(dlg, id));
  SendDlgItemMessage(dlg, id, EM_SETSEL, 0, -1);
  win::test::TypeText(dlg, text);
}

class PrintPagesTest : public PrintFixture {
protected:
  // The header's "Page N of M" of every page printed.
  static std::vector<std::string> PrintedPageNumbers() {
    // Picks the headers out of the driver's recorded calls by call kind and by the prefix "Page "
    // at position 0, in printing order, so a page printed by two copies appears twice. With the
    // header switched off there is nothing to find and the result is empty.
    std::vector<std::string> numbers;
    for (const testdrv::Call &c : testdrv::Calls()) {
      if (c.kind == CallKind::TextOut && c.text.rfind("Page ", 0) == 0)
        numbers.push_back(c.text);
    }
    return numbers;
  }

  void PrintPages(const std::string &from, const std::string &to) {
    // The script is registered before the command because the dialog is modal: CmdPrintPages runs
    // it inside its own call. That also keeps the captured references to from and to valid while
    // the script uses them.
    win::test::OnNextDialog([&](HWND dlg) {
      TypeInto(dlg, FROM, from);
      TypeInto(dlg, TO, to);
      win::test::PressButton(dlg, IDOK);
    });
    CmdPrintPages(hwnd_);
  }
};

TEST_F(PrintPagesTest, TheBoxesStartAtThePageShown) {
  struct Case {
    const char *what;
    bool text;
    int shown;
    const char *start;
  };
  // The first case sets page 4 with no text loaded and still expects "1": the page shown counts
  // only when there is a text.
  const Case cases[] = {
      {"no text", false, 4, "1"},
      {"the first page", true, 1, "1"},
      {"the third page", true, 3, "3"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.text)
      LoadText(Lines(10));
    else if (appstate.hText) {
      GlobalFree(appstate.hText);
      appstate.hText = 0;
    }
    appstate.Preview.nPage = c.shown;
    win::test::OnNextDialog([&](HWND dlg) {
      EXPECT_EQ(ItemText(dlg, FROM), c.start);
      EXPECT_EQ(ItemText(dlg, TO), c.start);
      EXPECT_EQ(GetFocus(), GetDlgItem(dlg, FROM));
      // The digits are typed, not set, because an edit box's text limit holds back keyboard input
      // but not SetDlgItemText. Of the nine digits the first seven stay.
      TypeInto(dlg, TO, "123456789");
      EXPECT_EQ(ItemText(dlg, TO), "1234567") << "seven digits at most";
      win::test::PressButton(dlg, IDCANCEL);
    });
    CmdPrintPages(hwnd_);
    EXPECT_TRUE(JobCalls().empty()) << "Cancel prints nothing";
  }
}

TEST_F(PrintPagesTest, WhatTheDialogRefusesKeepsItOpenWithTheFocusOnTheBox) {
  struct Case {
    const char *what;
    const char *from;
    const char *to;
    const char *message;
    int focus;
  };
  const Case cases[] = {
      {"From greater than To", "5", "2", "From must not be greater than To.", FROM},
      {"an empty From", "", "2", "A page number is a whole number from 1.", FROM},
      {"page 0 in To", "1", "0", "A page number is a whole number from 1.", TO},
      {"letters in From", "x", "2", "A page number is a whole number from 1.", FROM},
  };
  LoadText(Lines(10));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    testdrv::Reset();
    ClearRecords();
    win::test::OnNextDialog([&](HWND dlg) {
      // Set directly, so that even letters get into the box whatever it accepts from the keyboard.
      SetDlgItemText(dlg, FROM, c.from);
      SetDlgItemText(dlg, TO, c.to);
      // The answer is queued before OK is pressed, since the message box opens and closes inside
      // that PressButton call.
      win::test::AnswerNextMessageBox(IDOK);
      win::test::PressButton(dlg, IDOK);
      EXPECT_TRUE(IsWindow(dlg)) << "the dialog stays";
      EXPECT_EQ(GetFocus(), GetDlgItem(dlg, c.focus));
      std::vector<win::test::MessageBoxRecord> boxes = win::test::TakeMessageBoxes();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, c.message);
      EXPECT_EQ(boxes[0].owner, dlg);
      EXPECT_EQ(win::test::TakeBeeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
      // The refused dialog is still open, and CmdPrintPages does not return until something closes
      // it.
      win::test::PressButton(dlg, IDCANCEL);
    });
    CmdPrintPages(hwnd_);
    EXPECT_TRUE(JobCalls().empty());
  }
}

TEST_F(PrintPagesTest, EachCopyPrintsFromToWithTheRealPageNumbers) {
  appstate.bHeader = TRUE;
  LoadText(Lines(120));
  const int pages = PagesPerCopy();
  // With at least four pages, "2 to 3" stops short of the end and "3 to past the end" covers more
  // than one page, so a selection that was ignored or clamped wrongly would show.
  ASSERT_GE(pages, 4);
  const std::string of = " of " + std::to_string(pages);
  struct Case {
    const char *what;
    std::string from;
    std::string to;
    // The first and last page of the range, not a list of pages; a single entry serves as both.
    std::vector<int> printed;
  };
  const std::string past = std::to_string(pages + 5);
  const Case cases[] = {
      {"pages 2 to 3", "2", "3", {2, 3}},
      {"one page", "3", "3", {3}},
      {"To past the end reads as the last page", "3", past, {3, pages}},
      {"From and To past the end: the last page", past, past, {pages}},
  };
  appstate.nCopies = 2;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    testdrv::Reset();
    ClearRecords();
    PrintPages(c.from, c.to);
    std::vector<std::string> expected;
    // The whole range repeats for each copy, and the total stays that of the full text. Pages 2 to
    // 3 give "Page 2", "Page 3", "Page 2", "Page 3", so Job is asked for four pages.
    for (int copy = 0; copy < 2; ++copy) {
      for (int p = c.printed.front(); p <= c.printed.back(); ++p)
        expected.push_back("Page " + std::to_string(p) + of);
    }
    EXPECT_EQ(PrintedPageNumbers(), expected);
    EXPECT_EQ(JobCalls(), Job(static_cast<int>(expected.size())));
  }
  // The selection was for that job alone: Print prints every page again.
  testdrv::Reset();
  // Back to one copy, so the number of page ends equals pages and not twice that.
  appstate.nCopies = 1;
  CmdPrint(hwnd_);
  EXPECT_EQ(Count(CallKind::EndPage), pages);
  EXPECT_EQ(appstate.PrintPages.nRanges, 0);
  EXPECT_FALSE(appstate.bPagesToLast);
}

TEST_F(PrintPagesTest, WhileAJobPrintsTheCommandOnlyBeeps) {
  LoadText(Lines(10));
  StartJob();
  bool shown = false;
  win::test::OnNextDialog([&](HWND dlg) {
    shown = true;
    win::test::PressButton(dlg, IDCANCEL);
  });
  CmdPrintPages(hwnd_);
  EnterJobState(JOB_IDLE);
  // No dialog used the script, so it is removed here; it refers to this test's local variable and
  // must not answer a later dialog.
  win::test::ClearDialogScripts();
  EXPECT_FALSE(shown);
  EXPECT_EQ(win::test::TakeBeeps(), std::vector<UINT>{0u});
}

} // namespace
