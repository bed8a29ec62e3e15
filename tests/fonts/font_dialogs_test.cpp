// The typeface and style lists, the height dialog and the Fonts command.
#include <cstring>
#include <fstream>

#include "output/printer.h"
#include "tests/platform/dialog_fixture.h"

namespace {

FONTRECORD Record(const char *face, short weight, BYTE italic, short height = 12, short width = 0) {
  FONTRECORD r = {};
  r.lfHeight = height;
  r.lfWidth = width;
  r.lfWeight = weight;
  r.lfItalic = italic;
  r.lfQuality = 1;
  r.lfPitchAndFamily = 34;
  std::strncpy(r.lfFaceName, face, LF_FACESIZE - 1);
  return r;
}

class FontDialogs : public DialogFixture {
protected:
  void Fill(std::initializer_list<FONTRECORD> records) {
    WORD n = 0;
    for (const FONTRECORD &r : records)
      table[n++] = r;
    appstate.nCurFont = n;
  }
  int RunList(DLGPROC proc, std::function<void(HWND)> script) {
    test::OnNextDialog(std::move(script));
    return DialogBox(appstate.hInst, "GETFONT", 0, proc);
  }
};

TEST_F(FontDialogs, StyleTexts) {
  struct Case {
    short weight;
    BYTE italic;
    const char *text;
  } cases[] = {{400, 0, "Roman"},       {700, 1, "Italic, Bold"},  {300, 0, "Roman, Light"},
               {401, 0, "Roman, Bold"}, {399, 1, "Italic, Light"}, {400, 1, "Italic"}};
  for (const Case &c : cases) {
    FONTRECORD r = Record("Face", c.weight, c.italic);
    char text[32];
    StyleText(&r, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.weight << " " << int(c.italic);
  }
}

TEST_F(FontDialogs, TheTypefaceListKeepsTableOrderAndTheSampleFollows) {
  Fill({Record("Zeta", 400, 0), Record("Alpha", 400, 0), Record("Mid", 400, 0)});
  appstate.nFaceSel = 2;
  int result = RunList(FONTDLGPROC, [](HWND dlg) {
    EXPECT_EQ(ListEntry(dlg, 200, 0), "Zeta");
    EXPECT_EQ(ListEntry(dlg, 200, 1), "Alpha");
    EXPECT_EQ(ListEntry(dlg, 200, 2), "Mid");
    EXPECT_EQ(SendDlgItemMessage(dlg, 200, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(appstate.nFaceSel, 0) << "each opening starts the sample at entry 0";
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 200));
    test::PressKey(dlg, VK_DOWN);
    EXPECT_EQ(SendDlgItemMessage(dlg, 200, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(appstate.nFaceSel, 1);
    test::PressButton(dlg, IDOK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(appstate.nCurFont, 1);
}

TEST_F(FontDialogs, TheStyleListShowsStylesAndADoubleClickConfirms) {
  Fill({Record("Face", 400, 0), Record("Face", 700, 0), Record("Face", 400, 1)});
  int result = RunList(TYPEDLGPROC, [](HWND dlg) {
    EXPECT_EQ(ListEntry(dlg, 200, 0), "Roman");
    EXPECT_EQ(ListEntry(dlg, 200, 1), "Roman, Bold");
    EXPECT_EQ(ListEntry(dlg, 200, 2), "Italic");
    test::DoubleClickListItem(dlg, 200, 2);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(appstate.nCurFont, 2);
  EXPECT_EQ(appstate.nStyleSel, 2);
}

TEST_F(FontDialogs, CancelLeavesTheCount) {
  Fill({Record("A", 400, 0), Record("B", 400, 0)});
  int result = RunList(FONTDLGPROC, [](HWND dlg) {
    SendDlgItemMessage(dlg, 200, LB_SETCURSEL, 1, 0);
    test::PressKey(dlg, VK_ESCAPE);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(appstate.nCurFont, 2);
}

TEST_F(FontDialogs, AnEmptyListConfirmsAsCancel) {
  appstate.nCurFont = 0;
  int result = RunList(FONTDLGPROC, [](HWND dlg) {
    EXPECT_EQ(SendDlgItemMessage(dlg, 200, LB_GETCOUNT, 0, 0), 0);
    SendMessage(dlg, WM_COMMAND, 200,
                MAKELPARAM(static_cast<WORD>(GetDlgItem(dlg, 200)), LBN_SELCHANGE));
    test::PressButton(dlg, IDOK);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(appstate.nCurFont, 0);
}

class HeightDialog : public FontDialogs {
protected:
  int RunScale(short height, std::function<void(HWND)> script) {
    Fill({Record("Face", 400, 0, height)});
    appstate.nCurFont = 0;
    test::OnNextDialog(std::move(script));
    return DialogBox(appstate.hInst, "SCALE", 0, SCALEDLGPROC);
  }
};

TEST_F(HeightDialog, SmallerStopsAtTwo) {
  RunScale(3, [](HWND dlg) {
    EXPECT_EQ(ItemText(dlg, 402), "3");
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDOK));
    test::PressButton(dlg, 403);
    EXPECT_EQ(ItemText(dlg, 402), "2");
    test::PressButton(dlg, 403);
    EXPECT_EQ(ItemText(dlg, 402), "2");
    test::PressButton(dlg, IDOK);
  });
  EXPECT_EQ(table[0].lfHeight, 2);
  RunScale(1, [](HWND dlg) {
    test::PressButton(dlg, 403);
    EXPECT_EQ(ItemText(dlg, 402), "1");
    test::PressButton(dlg, IDCANCEL);
  });
  EXPECT_EQ(table[0].lfHeight, 1);
}

TEST_F(HeightDialog, LargerPassesWhatCanBeTyped) {
  int result = RunScale(999, [](HWND dlg) {
    test::PressButton(dlg, 404);
    EXPECT_EQ(ItemText(dlg, 402), "1000");
    test::PressButton(dlg, IDOK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(table[0].lfHeight, 1000);
}

TEST_F(HeightDialog, TypedValuesAndTheWorkingValue) {
  RunScale(12, [](HWND dlg) {
    test::PressKey(dlg, VK_TAB);
    test::TypeText(dlg, "30");
    EXPECT_EQ(ItemText(dlg, 402), "30");
    test::PressButton(dlg, 404);
    EXPECT_EQ(ItemText(dlg, 402), "13") << "the typed text is dropped";
    test::PressButton(dlg, IDCANCEL);
  });
  EXPECT_EQ(table[0].lfHeight, 12);
  RunScale(12, [](HWND dlg) {
    test::PressKey(dlg, VK_TAB);
    test::TypeText(dlg, "30");
    test::PressKey(dlg, VK_RETURN);
  });
  EXPECT_EQ(table[0].lfHeight, 30);
}

// The Fonts command on the built-in PDF printer, whose fonts are the test's own.
class FontsCommand : public FontDialogs {
protected:
  void SetUp() override {
    FontDialogs::SetUp();
    std::ofstream(folder + "/config/system.ini")
        << "[windows]\ndevice=PDF Printer,PDF,PDF:\n\n[PDF Printer,PDF:]\nfolder=" << folder
        << "/pdf\n";
    ReadPrinterName();
    table[0] = Record("Arial", 400, 0, 67);
    table[0].lfUnderline = 1;
    table[0].lfOutPrecision = 3;
    table[0].lfClipPrecision = 2;
    table[0].lfStrikeOut = 1;
    appstate.nCurFont = 0;
    before = table[0];
  }

  void ExpectUnchanged() {
    EXPECT_EQ(appstate.nCurFont, 0);
    EXPECT_EQ(std::memcmp(&table[0], &before, sizeof before), 0) << "all fourteen fields";
    EXPECT_FALSE(std::filesystem::exists(ProfilePath()));
  }

  FONTRECORD before;
};

TEST_F(FontsCommand, CancelInTheTypefaceListRestoresTheFont) {
  test::OnNextDialog([](HWND dlg) {
    EXPECT_GT(SendDlgItemMessage(dlg, 200, LB_GETCOUNT, 0, 0), 1);
    EXPECT_STREQ(CurrentFontRecord()->lfFaceName, "Arial") << "the preview keeps its font";
    test::PressButton(dlg, IDCANCEL);
  });
  CmdFonts(0);
  ExpectUnchanged();
  EXPECT_EQ(CurrentFontRecord(), &table[0]);
}

TEST_F(FontsCommand, CancelInTheStyleListRestoresTheFont) {
  test::OnNextDialog([](HWND dlg) { test::PressButton(dlg, IDOK); });
  test::OnNextDialog([](HWND dlg) {
    EXPECT_STREQ(CurrentFontRecord()->lfFaceName, "Arial");
    test::PressButton(dlg, IDCANCEL);
  });
  CmdFonts(0);
  ExpectUnchanged();
}

TEST_F(FontsCommand, AConfirmedChoiceIsCurrentAndWrittenWithItsHeight) {
  test::OnNextDialog([](HWND dlg) {
    int mono = ListFind(dlg, 200, "Liberation Mono");
    ASSERT_GE(mono, 0);
    SendDlgItemMessage(dlg, 200, LB_SETCURSEL, mono, 0);
    test::PressButton(dlg, IDOK);
  });
  test::OnNextDialog([](HWND dlg) {
    EXPECT_EQ(ListEntry(dlg, 200, 0).rfind("Roman", 0), 0u);
    test::PressButton(dlg, IDOK);
  });
  test::OnNextDialog([](HWND dlg) {
    SetItemText(dlg, 402, "12");
    test::PressButton(dlg, IDOK);
  });
  CmdFonts(0);
  const FONTRECORD *current = CurrentFontRecord();
  EXPECT_STREQ(current->lfFaceName, "Liberation Mono");
  EXPECT_EQ(current->lfHeight, 12);
  EXPECT_EQ(current->lfWidth, 0);
  std::string file = ProfilePath();
  char face[64];
  GetPrivateProfileString("Korvanel", "typeface", "", face, sizeof face, file.c_str());
  EXPECT_STREQ(face, "Liberation Mono");
  EXPECT_EQ(GetPrivateProfileInt("Korvanel", "height", -1, file.c_str()), 12u);
  EXPECT_EQ(GetPrivateProfileInt("Korvanel", "width", -1, file.c_str()), 0u);
  EXPECT_NE(GetPrivateProfileInt("Korvanel", "escapment", -1, file.c_str()), static_cast<UINT>(-1));
}

TEST_F(FontsCommand, CancelInTheHeightDialogStillCommitsTheStyle) {
  test::OnNextDialog([](HWND dlg) { test::PressButton(dlg, IDOK); });
  test::OnNextDialog([](HWND dlg) { test::PressButton(dlg, IDOK); });
  test::OnNextDialog([](HWND dlg) { test::PressButton(dlg, IDCANCEL); });
  CmdFonts(0);
  EXPECT_EQ(CurrentFontRecord()->lfWidth, 0);
  EXPECT_TRUE(std::filesystem::exists(ProfilePath()));
}

TEST_F(FontsCommand, ADialogThatCannotBeMadeRestoresTheFont) {
  appstate.hInst = BareInstance();
  CmdFonts(0);
  ExpectUnchanged();
}

TEST_F(FontsCommand, NoPrinterEndsTheCommandQuietly) {
  std::ofstream(folder + "/config/system.ini") << "[windows]\ndevice=Nothing,NONE,NONE:\n";
  ReadPrinterName();
  CmdFonts(0);
  ExpectUnchanged();
}

} // namespace
