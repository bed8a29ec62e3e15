// The program's resource script: menu, accelerators, icon, dialogs, the
// string table and the help texts (type 101, numbered by their commands).
#include "resources/resources.h"
#include "app/app.h"
#include "platform/entry/entry.h"
#include "resources/dialogs.h"

namespace {

// A numbered, NUL-ended text; its size counts the NUL.
template <std::size_t N> RESOURCE Text(LPCSTR type, WORD number, const char (&text)[N]) {
  // MAKEINTRESOURCE packs the number into the name pointer, so numbered texts and named resources
  // share one field. Only the address of the text is passed on, which suits string literals, as
  // they live as long as the program. For "Print Status" N is 12 characters + 1 = 13.
  return {type, MAKEINTRESOURCE(number), text, N};
}

// Must stay above Entries, which reads this value while it is being initialised; objects in one
// source file are initialised in the order of their definitions.
const LPCSTR HELPTEXT = MAKEINTRESOURCE(RT_HELPTEXT);

// Each entry gives type, name or number, address and size. For the menu, accelerators, icon and
// dialogs the size is that of the top structure alone, not of the arrays it points to. The names
// are lookup keys: CmdLayout opens its dialog as "PAGE", so renaming an entry means changing its
// callers. The paging commands have help texts although they are not in the menu.
const RESOURCE Entries[] = {
    {RT_MENU, "KORVANEL", &MainMenu, sizeof MainMenu},
    {RT_ACCELERATOR, "KORVANEL", &MainAccelerators, sizeof MainAccelerators},
    {RT_ICON, "KORVANEL", &MainIcon, sizeof MainIcon},

    {RT_DIALOG, "GETFILE", &GetFileTemplate, sizeof GetFileTemplate},
    {RT_DIALOG, "PAGE", &PageTemplate, sizeof PageTemplate},
    {RT_DIALOG, "GETFONT", &GetFontTemplate, sizeof GetFontTemplate},
    {RT_DIALOG, "SCALE", &ScaleTemplate, sizeof ScaleTemplate},
    {RT_DIALOG, "RANGE", &RangeTemplate, sizeof RangeTemplate},

    Text(RT_STRING, IDS_INIFILE, "KORVANEL.INI"),
    Text(RT_STRING, IDS_STATUS, "Print Status"),
    Text(RT_STRING, IDS_ABOUT, "About Korvanel"),
    Text(RT_STRING, IDS_FAILURE, "Print failure!"),
    Text(RT_STRING, IDS_NOCAPTURE,
         "This desktop tells Korvanel only of copies made in its own windows.\n"
         "Capture cannot start: it would lose the copies made in other programs.\n"
         "Paste still works. To capture, run Korvanel on X11 or Xwayland."),
    Text(RT_STRING, IDS_CANTOPEN, "Cannot open the file"),
    Text(RT_STRING, IDS_FROMAFTERTO, "From must not be greater than To."),
    Text(RT_STRING, IDS_NOTAPAGE, "A page number is a whole number from 1."),

    Text(HELPTEXT, 1,
         "To use context-\r\nsensitive help,\r\nclick right button,\r\nor press shift + "
         "F1,\r\nand select a command\r\nfrom menu."),
    Text(HELPTEXT, IDM_SETUP, "Show Printer Setup\r\nDialog Box."),
    Text(HELPTEXT, IDM_OPEN, "Load a text\r\nfile."),
    Text(HELPTEXT, IDM_PRINT, "Send loaded text\r\nto printer."),
    Text(HELPTEXT, IDM_PRINTPAGES, "Send some pages\r\nof loaded text\r\nto printer."),
    Text(HELPTEXT, IDM_LAYOUT,
         "Show Dialog Box\r\nto set margins,\r\nline spacing,\r\ncolumns,\r\nnumber "
         "of copies,\r\na header with\r\npage numbers,\r\nand line numbers."),
    Text(HELPTEXT, IDM_FONTS, "Show Dialog Box\r\nto select font."),
    Text(HELPTEXT, IDM_PASTE, "Print all text\r\nin clipboard."),
    Text(HELPTEXT, IDM_CAPTURE, "Start recording\r\nall text sent\r\nto clipboard."),
    Text(HELPTEXT, IDM_RELEASE, "Stop recording\r\nall text sent\r\nto clipboard."),
    Text(HELPTEXT, IDM_NEXTPAGE, "Show the next\r\nprinted page."),
    Text(HELPTEXT, IDM_PREVPAGE, "Show the previous\r\nprinted page."),
    Text(HELPTEXT, IDM_FIRSTPAGE, "Show the first\r\nprinted page."),
    Text(HELPTEXT, IDM_LASTPAGE, "Show the last\r\nprinted page."),
    Text(HELPTEXT, IDM_ABOUT,
         "Display size\r\nof text loaded,\r\nor information\r\nabout text being\r\nprinted."),
    Text(HELPTEXT, IDM_ABORT, "Cancel text\r\nbeing printed."),
};

} // namespace

// The count follows the array, so a new entry needs no change here. The accelerator table's array
// is also called Entries, but both are in unnamed namespaces and do not clash.
const RESOURCESCRIPT ProgramResources = {Entries, sizeof Entries / sizeof Entries[0]};
