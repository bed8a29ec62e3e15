// The dialog templates of the program, in dialog units and in template order,
// which is also the order of the tab stops.
#include "resources/dialogs.h"

#include "platform/api.h"

namespace {

// Describes the dialogs as constant tables: each item array gives class, text, id, position, size
// and style, and a DLGTEMPLATE at the end joins the array and its count to a frame. The ids are
// the contract with the dialog procedures, so an id changed here must change there too; 1 and 2
// are the standard IDOK and IDCANCEL. CHILD holds the styles that all the items share, and without
// WS_VISIBLE a control would stay hidden.
constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
constexpr DWORD EDITBOX = CHILD | WS_BORDER | WS_TABSTOP;

// LBS_SORT keeps the list in alphabetical order however the strings are added, and LBS_NOTIFY
// reports selections and double clicks to the dialog. The edit box starts with the pattern *.TXT,
// while the list and the static line start empty.
constexpr DLGITEMTEMPLATE GetFileItems[] = {
    {"LISTBOX", "", 101, 16, 42, 72, 60,
     CHILD | LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {"EDIT", "*.TXT", 102, 16, 12, 72, 11, EDITBOX | ES_LEFT},
    {"BUTTON", "Select", 1, 103, 13, 47, 17, CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", 2, 103, 36, 47, 17, CHILD | BS_PUSHBUTTON | WS_TABSTOP},
    {"STATIC", "", 103, 16, 26, 72, 11, CHILD | SS_LEFT},
};

// The ids pair with the IDD_ values and StepButtons in settings/layout_dialog.cpp. The radio
// buttons and check boxes are not the automatic kinds, so a click changes no mark until the dialog
// procedure sends BM_SETCHECK. The Up, Down, Left, Right, Less and More buttons have no
// WS_TABSTOP, so Tab skips them. Array order is not screen order: the edit box for Bottom (326)
// comes before the one for Top (323).
constexpr DLGITEMTEMPLATE PageItems[] = {
    {"BUTTON", "One", 316, 78, 31, 23, 13, CHILD | BS_RADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "Two", 317, 105, 31, 23, 13, CHILD | BS_RADIOBUTTON},
    {"BUTTON", "S", 312, 12, 31, 14, 12, CHILD | BS_RADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "D", 313, 32, 31, 14, 12, CHILD | BS_RADIOBUTTON},
    {"BUTTON", "T", 314, 47, 31, 15, 12, CHILD | BS_RADIOBUTTON},
    {"EDIT", "", 326, 55, 119, 27, 11, EDITBOX | ES_LEFT},
    {"BUTTON", "Up", 328, 55, 131, 27, 11, CHILD | BS_PUSHBUTTON},
    {"BUTTON", "Down", 327, 55, 145, 27, 11, CHILD | BS_PUSHBUTTON},
    {"EDIT", "", 323, 12, 119, 27, 11, EDITBOX | ES_LEFT},
    {"BUTTON", "Up", 324, 12, 132, 27, 11, CHILD | BS_PUSHBUTTON},
    {"BUTTON", "Down", 325, 12, 145, 27, 11, CHILD | BS_PUSHBUTTON},
    {"BUTTON", "OK", 1, 91, 138, 40, 17, CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Auto-feed", 301, 24, 4, 45, 16, CHILD | BS_CHECKBOX | WS_TABSTOP},
    {"BUTTON", "Spacing", 315, 6, 19, 59, 27, CHILD | BS_GROUPBOX},
    {"BUTTON", "Colums", 318, 74, 19, 59, 27, CHILD | BS_GROUPBOX},
    {"EDIT", "", 306, 11, 62, 27, 11, EDITBOX | ES_RIGHT},
    {"BUTTON", "Left", 303, 11, 89, 27, 11, CHILD | BS_PUSHBUTTON},
    {"BUTTON", "Right", 304, 12, 76, 27, 11, CHILD | BS_PUSHBUTTON},
    {"BUTTON", "Left", 307, 6, 52, 39, 53, CHILD | BS_GROUPBOX},
    {"EDIT", "", 320, 55, 62, 27, 11, EDITBOX | ES_LEFT},
    {"BUTTON", "Right", 321, 55, 76, 27, 11, CHILD | BS_PUSHBUTTON},
    {"BUTTON", "Left", 322, 55, 89, 27, 11, CHILD | BS_PUSHBUTTON},
    {"EDIT", "", 308, 98, 63, 27, 11, EDITBOX | ES_LEFT},
    {"BUTTON", "Less", 309, 98, 89, 27, 11, CHILD | BS_PUSHBUTTON},
    {"BUTTON", "More", 310, 98, 76, 27, 11, CHILD | BS_PUSHBUTTON},
    {"BUTTON", "Copies", 311, 92, 52, 39, 53, CHILD | BS_GROUPBOX},
    {"BUTTON", "Right", 319, 48, 52, 39, 53, CHILD | BS_GROUPBOX},
    {"BUTTON", "Top", 333, 6, 108, 39, 53, CHILD | BS_GROUPBOX},
    {"BUTTON", "Bottom", 334, 48, 108, 40, 53, CHILD | BS_GROUPBOX},
    {"BUTTON", "Cancel", 2, 91, 116, 40, 17, CHILD | BS_PUSHBUTTON | WS_TABSTOP},
    // Last, so that the tab order of the older controls stays as it was.
    {"BUTTON", "Header", 302, 78, 4, 45, 16, CHILD | BS_CHECKBOX | WS_TABSTOP},
    {"BUTTON", "Line numbers", 305, 6, 162, 80, 12, CHILD | BS_CHECKBOX | WS_TABSTOP},
};

// Without LBS_SORT the list keeps the order in which strings are added. Item 201 is owner-drawn:
// its look, text included, comes from the dialog's answer to WM_DRAWITEM.
constexpr DLGITEMTEMPLATE GetFontItems[] = {
    {"LISTBOX", "", 200, 24, 48, 111, 48, CHILD | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {"BUTTON", "Select", 1, 23, 103, 49, 17, CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", 2, 85, 103, 49, 17, CHILD | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "BUTTON", 201, 25, 10, 109, 29, CHILD | BS_OWNERDRAW},
};

// The Height frame spans x 13 to 122 and y 11 to 62, around the edit box and both step buttons. It
// is a sibling of those controls, not their parent, so moving it does not move them.
constexpr DLGITEMTEMPLATE ScaleItems[] = {
    {"BUTTON", "OK", 1, 14, 71, 49, 17, CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"EDIT", "", 402, 24, 31, 37, 14, EDITBOX | ES_RIGHT},
    {"BUTTON", "Smaller", 403, 72, 41, 40, 13, CHILD | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Larger", 404, 73, 21, 40, 13, CHILD | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Height", 407, 13, 11, 109, 51, CHILD | BS_GROUPBOX},
    {"BUTTON", "Cancel", 2, 74, 71, 48, 17, CHILD | BS_PUSHBUTTON | WS_TABSTOP},
};

// Print Pages: From and To, each framed as the Layout dialog frames its
// boxes; the tab stops go From, To, OK, Cancel.
constexpr DLGITEMTEMPLATE RangeItems[] = {
    {"EDIT", "", 601, 12, 28, 47, 11, EDITBOX | ES_LEFT},
    {"EDIT", "", 602, 80, 28, 47, 11, EDITBOX | ES_LEFT},
    {"BUTTON", "OK", 1, 12, 49, 40, 17, CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", 2, 87, 49, 40, 17, CHILD | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "From", 611, 6, 16, 59, 27, CHILD | BS_GROUPBOX},
    {"BUTTON", "To", 612, 74, 16, 59, 27, CHILD | BS_GROUPBOX},
    {"STATIC", "Print pages", 613, 6, 4, 128, 10, CHILD | SS_LEFT},
};

// N comes from the array's type, so a new item updates the count by itself, and passing a pointer
// does not compile.
template <std::size_t N> constexpr std::size_t Count(const DLGITEMTEMPLATE (&)[N]) {
  return N;
}

} // namespace

// A modal frame without a caption: the caption is stored but not shown.
const DLGTEMPLATE GetFileTemplate = {
    WS_POPUP | DS_MODALFRAME, 4, 27, 165, 112, "Untitled Dialog", GetFileItems,
    Count(GetFileItems)};
// The height of 176 leaves room for the lowest control, Line numbers, which ends at 162 + 12 =
// 174.
const DLGTEMPLATE PageTemplate = {
    WS_POPUP | WS_DLGFRAME | WS_SYSMENU, 4, 3, 140, 176, "", PageItems, Count(PageItems)};
// The position is relative to the owner, so x = -17 starts the dialog to the left of it. The width
// of 159 centres the list: 24 units before it and 159 - (24 + 111) = 24 after it.
const DLGTEMPLATE GetFontTemplate = {WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                     -17,
                                     27,
                                     159,
                                     129,
                                     "Fonts",
                                     GetFontItems,
                                     Count(GetFontItems)};
const DLGTEMPLATE RangeTemplate = {
    WS_POPUP | WS_DLGFRAME | WS_SYSMENU, 4, 3, 140, 72, "", RangeItems, Count(RangeItems)};
const DLGTEMPLATE ScaleTemplate = {
    WS_POPUP | WS_DLGFRAME | WS_SYSMENU, 4, 27, 140, 100, "", ScaleItems, Count(ScaleItems)};
