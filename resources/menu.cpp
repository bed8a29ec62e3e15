// The main menu. The texts carry their accelerator hints; & marks the
// mnemonic.
#include "app/app.h"
#include "resources/resources.h"

namespace {

// Builds the menu from two levels of constant tables: Popups names the drop-down menus and points
// to their item arrays, and MainMenu points to Popups. A key shown in an item is only text; the
// key itself is bound in resources/accelerators.cpp to the same IDM_ command, so the two must
// change together.
constexpr MENUITEMTEMPLATE FileItems[] = {
    {0, IDM_OPEN, "&Open... Shift + O", nullptr, 0},
    {0, IDM_PRINT, "&Print Shift + P", nullptr, 0},
    {0, IDM_PRINTPAGES, "Print Pa&ges... Shift + G", nullptr, 0},
    {0, IDM_SETUP, "P&rint Setup... Shift + S", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {0, IDM_EXIT, "&Exit Shift + X", nullptr, 0},
};

constexpr MENUITEMTEMPLATE EditItems[] = {
    {0, IDM_PASTE, " &Paste Shift + Insert", nullptr, 0},
    {0, IDM_CAPTURE, "&Capture Shift + C", nullptr, 0},
    {0, IDM_RELEASE, "&Release Shift + R", nullptr, 0},
};

constexpr MENUITEMTEMPLATE OptionsItems[] = {
    {0, IDM_LAYOUT, "&Layout... Shift + L", nullptr, 0},
    {0, IDM_FONTS, "&Fonts...  Shift + F", nullptr, 0},
};

// Neither command has an accelerator, so the texts name no key. Abort takes b as its mnemonic,
// which keeps it apart from the A of About.
constexpr MENUITEMTEMPLATE HelpItems[] = {
    {0, IDM_ABOUT, "&About", nullptr, 0},
    {0, IDM_ABORT, "A&bort", nullptr, 0},
};

template <std::size_t N> constexpr std::size_t CountOf(const MENUITEMTEMPLATE (&)[N]) {
  return N;
}

constexpr MENUITEMTEMPLATE Popups[] = {
    {MF_POPUP, 0, "&File", FileItems, CountOf(FileItems)},
    {MF_POPUP, 0, "&Edit", EditItems, CountOf(EditItems)},
    {MF_POPUP, 0, "&Options", OptionsItems, CountOf(OptionsItems)},
    {MF_POPUP, 0, "&Help", HelpItems, CountOf(HelpItems)},
};

} // namespace

const MENUTEMPLATE MainMenu = {Popups, CountOf(Popups)};
