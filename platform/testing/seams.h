// Test seams of the layer: tests drive and observe beeps, message boxes,
// dialogs, the clipboard, files and memory through these. The program never
// calls them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace win::test {

// Beeps (user). Every MessageBeep is recorded in order.
std::vector<UINT> TakeBeeps();

// Message boxes (user). A scripted answer is used by the next box instead of
// showing it; every box, scripted or shown, is logged.
struct MessageBoxRecord {
  HWND owner;
  std::string text;
  std::string caption;
  UINT style;
  int answer;
};
void AnswerNextMessageBox(int answer);
void ClearMessageBoxAnswers();
std::vector<MessageBoxRecord> TakeMessageBoxes();
// Called while a box is up (after it is shown and before it is answered);
// the box stays until the script answers it with EndMessageBox.
void OnNextMessageBox(std::function<void(HWND box)> script);
void EndMessageBox(HWND box, int answer);

// Dialog boxes (user). The script runs after WM_INITDIALOG of the next
// dialog, inside its modal loop; it may read and set controls by id, press
// buttons and send keys, and normally ends the dialog.
void OnNextDialog(std::function<void(HWND dlg)> script);
void ClearDialogScripts();
// Presses button id as a click would (BN_CLICKED to the dialog).
void PressButton(HWND dlg, int id);
// Types text into the focused control as the keyboard would.
void TypeText(HWND hwnd, const std::string &text);
// A key as the keyboard gives it (WM_KEYDOWN/WM_CHAR/WM_KEYUP), with Shift.
void PressKey(HWND hwnd, UINT virtualKey, bool shift = false);
// Double-click on list box entry index.
void DoubleClickListItem(HWND dlg, int listId, int index);

// Pump the queue until nothing is pending (dispatching as GetMessage would).
void PumpMessages();
// Starts the back end (the application object) now, as the first window
// would, for a test that drives Qt before it makes one; false without one.
bool StartBackEnd();

// Clipboard (user): the substitute back end. While it is in use the desktop
// clipboard is not touched.
void UseSubstituteClipboard(bool on);
// Raw bytes (they need not end in NUL); slack adds zero bytes beyond them,
// as an owner that allocated more would.
void SetClipboardBytes(const std::string &bytes, std::size_t slack = 0);
void SetClipboardNonText(); // an image or a file list: no CF_TEXT
void ClearClipboard();
// Another program holds the clipboard open: OpenClipboard fails.
void HoldClipboardOpen(bool held);
// Another program copies what the substitute holds now: a new copy, with
// a stamp of its own, reported to the first viewer through the queue. From
// then on a change reported before it reads nothing, as its copy has gone.
void NotifyClipboardChange();
// The desktop reports the last copy again, as Wayland does at each focus-in.
void RepeatClipboardChange();
// Another program copies text, and the change comes with the copy as the
// desktop read it when it was made (X11 while someone captures): its text,
// or with failure, why the text it offered did not come. The substitute
// itself then holds no text: the owner may have gone.
void NotifyClipboardCopyRead(const std::string &text, const std::string &failure = "");
// True while the layer has the clipboard read each copy as it is made.
bool ClipboardReadsEachCopy();
// FALSE: the desktop tells only the focused window of copies.
void SetClipboardHearsEveryCopy(bool hears);

// Files (kernel): a failing file device. Reads of files opened from now on
// return at most shortReadBytes (0: no limit) and fail after failAfterReads
// calls (-1: never). beforeRead, when set, runs before each of their reads
// with the read's index (0 for the first): a test can change the file there.
struct FileFaults {
  UINT shortReadBytes = 0;
  int failAfterReads = -1;
  std::function<void(int read)> beforeRead = nullptr;
};
void SetFileFaults(const FileFaults &faults);
void ClearFileFaults();
// Byte counts of every _lread call, in order.
std::vector<UINT> TakeReadLog();

// Memory (kernel): the next n allocations or reallocations fail. A
// reallocation that shrinks a block needs no memory and never fails.
void FailAllocations(int n);

// Profile folder (kernel): where KORVANEL.INI and system.ini live for this
// process; defaults to the configuration folder of the environment.
void SetConfigFolder(const std::string &folder);

// Text (gdi): while recording is on, every glyph run that the core's fonts
// draw is logged: its face, its glyphs in visual order with their device x,
// its direction, the text tied to it (UTF-8, logical order) and the device x
// where its pen ends.
struct GlyphRunRecord {
  std::string face;
  bool rtl;
  std::vector<unsigned> glyphs;
  std::vector<double> x;
  std::string text;
  double end;
};
void RecordGlyphRuns(bool on);
std::vector<GlyphRunRecord> TakeGlyphRuns();
// Text (gdi): whether runs of Latin characters that a face shapes as
// themselves are measured and drawn from its table (on by default) or
// shaped like any other, to compare the two.
void MeasureLatinFromTables(bool on);
// How many items were read from the tables since the last call.
std::size_t TakeLatinItemCount();

} // namespace win::test
