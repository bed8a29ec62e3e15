// A program instance with the dialog templates, a clean APPSTATE with its
// callbacks and font table, and a private configuration and work folder: the
// ground for dialog tests over the scripted seam.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/appstate.h"
#include "fonts/font_dialogs.h"
#include "fonts/fonttable.h"
#include "platform/testing/seams.h"
#include "resources/dialogs.h"
#include "settings/layout_dialog.h"
#include "text/open_dialog.h"

// Both tables are static because the script only points at the entries, and the instance made from
// it serves all tests of the process. The size 13 of the string entry is its twelve characters
// plus the terminating zero.
inline const RESOURCESCRIPT &DialogTestResources() {
  static const RESOURCE entries[] = {
      {RT_DIALOG, "GETFILE", &GetFileTemplate, sizeof GetFileTemplate},
      {RT_DIALOG, "PAGE", &PageTemplate, sizeof PageTemplate},
      {RT_DIALOG, "GETFONT", &GetFontTemplate, sizeof GetFontTemplate},
      {RT_DIALOG, "SCALE", &ScaleTemplate, sizeof ScaleTemplate},
      {RT_STRING, MAKEINTRESOURCE(0), "KORVANEL.INI", 13},
  };
  static const RESOURCESCRIPT script = {entries, std::size(entries)};
  return script;
}

// SetUp gives each test its own temporary folder, moves the process into its work part and fills
// the global appstate with known values; TearDown undoes this. A derived class that overrides
// SetUp has to call this one first, because WorkPath and ProfilePath depend on the folder made
// here.
class DialogFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array, and it
    // holds the real name afterwards.
    char pattern[] = "/tmp/korvanel-dialogs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    std::filesystem::create_directories(folder + "/config");
    std::filesystem::create_directories(folder + "/work");
    test::SetConfigFolder(folder + "/config");
    // The old directory has to be saved before the next line leaves it, as TearDown goes back
    // there.
    oldDirectory = std::filesystem::current_path();
    std::filesystem::current_path(folder + "/work");

    appstate = {};
    // The instance is created once and reused by later tests, while appstate is cleared every time
    // and so needs the handle again.
    static const HINSTANCE inst = CreateInstance(&DialogTestResources());
    appstate.hInst = inst;
    ASSERT_NE(appstate.hInst, 0u);
    // appstate points into this fixture object, so the pointer is good only until TearDown clears
    // it.
    appstate.FONTTABLE = table;
    appstate.lpfnOpenDlgProc = OPENDLGPROC;
    appstate.lpfnPageDlgProc = PAGEDLGPROC;
    appstate.lpfnFontDlgProc = FONTDLGPROC;
    appstate.lpfnTypeDlgProc = TYPEDLGPROC;
    appstate.lpfnScaleDlgProc = SCALEDLGPROC;
    appstate.lpfnFontFunc = FONTFUNC;
    appstate.bStopped = TRUE;
    appstate.bFanfold = 1;
    appstate.nCopies = 1;
    appstate.nSpacing = 1;
    appstate.nColumns = 1;
    appstate.nLeft = 300;
    appstate.nRight = 300;
    appstate.nTop = 150;
    appstate.nBottom = 150;
    test::ClearDialogScripts();
    test::TakeBeeps();
  }

  void TearDown() override {
    test::ClearDialogScripts();
    // The text has to be freed before appstate is cleared, which would lose the handle.
    if (appstate.hText != 0)
      GlobalFree(appstate.hText);
    appstate = {};
    // The process leaves the work folder before it is deleted, so that the current directory stays
    // a valid one.
    std::filesystem::current_path(oldDirectory);
    std::filesystem::remove_all(folder);
  }

  // An instance without templates: no dialog can be made.
  static HINSTANCE BareInstance() {
    static const RESOURCESCRIPT none = {nullptr, 0};
    static const HINSTANCE inst = CreateInstance(&none);
    return inst;
  }

  std::string ProfilePath() const { return folder + "/config/KORVANEL.INI"; }
  std::string WorkPath(const std::string &name) const { return folder + "/work/" + name; }

  static std::string ItemText(HWND dlg, int id) {
    // The zeroed buffer yields an empty string if nothing is written; longer texts are cut to 255
    // characters.
    char text[256] = {};
    GetDlgItemText(dlg, id, text, sizeof text);
    return text;
  }
  static void SetItemText(HWND dlg, int id, const std::string &text) {
    SetDlgItemText(dlg, id, text.c_str());
  }
  static int Checked(HWND dlg, int id) {
    return static_cast<int>(SendDlgItemMessage(dlg, id, BM_GETCHECK, 0, 0));
  }
  // Tabs into a box as the user would, so typing replaces its text.
  static void TypeInto(HWND dlg, int id, const std::string &text) {
    // TypeText is given no control id, so the focus decides where the characters go. Selecting
    // from 0 to -1 marks the whole text, which the first typed character then replaces.
    SetFocus(GetDlgItem(dlg, id));
    SendDlgItemMessage(dlg, id, EM_SETSEL, 0, -1);
    test::TypeText(dlg, text);
  }
  static std::string ListEntry(HWND dlg, int id, int index) {
    // LB_GETTEXT takes no buffer size, so an entry has to fit in 512 bytes with its terminating
    // zero.
    char text[512] = {};
    SendDlgItemMessage(dlg, id, LB_GETTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(text));
    return text;
  }
  // The match is on the whole text and respects case, and the first of several equal entries wins.
  // The result is -1 when there is none.
  static int ListFind(HWND dlg, int id, const std::string &text) {
    int n = static_cast<int>(SendDlgItemMessage(dlg, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; i++)
      if (ListEntry(dlg, id, i) == text)
        return i;
    return -1;
  }

  std::string folder;
  std::filesystem::path oldDirectory;
  FONTRECORD table[FONTTABLE_RECORDS] = {};
};
