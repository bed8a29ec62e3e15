// The program's icon: a printer with a page going in and one coming out.
#include "resources/resources.h"

namespace {

// Holds the icon as an XPM image, one string per line. The first string gives width, height,
// number of colours and characters per pixel; after it come 6 colour lines and 32 rows of 32
// characters, 39 strings in all. A change to the size or the palette must change that first string
// too. Dots are transparent, because their colour is None.
const char *const IconXpm[] = {
    "32 32 6 1",
    ". c None",
    "k c #333333",
    "w c #FFFFFF",
    "b c #4A6FA5",
    "s c #777777",
    "g c #66DD66",
    "................................",
    "........kkkkkkkkkkkkkkkk........",
    "........kwwwwwwwwwwwwwwk........",
    "........kwwwwwwwwwwwwwwk........",
    "........kwsssssssssssswk........",
    "........kwwwwwwwwwwwwwwk........",
    "........kwsssssssssssswk........",
    "........kwwwwwwwwwwwwwwk........",
    "........kwsssssssssssswk........",
    "........kwwwwwwwwwwwwwwk........",
    "........kwwwwwwwwwwwwwwk........",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
    "..kbbbbbbbbbbbbbbbbbbbbbbggbbk..",
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
    "..kbbbkkkkkkkkkkkkkkkkkkkkbbbk..",
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
    "..kbbbbbkkkkkkkkkkkkkkkkbbbbbk..",
    "..kbbbbbkwwwwwwwwwwwwwwkbbbbbk..",
    "..kbbbbbkwwwwwwwwwwwwwwkbbbbbk..",
    "..kbbbbbkwsssssssssssswkbbbbbk..",
    "..kbbbbbkwwwwwwwwwwwwwwkbbbbbk..",
    "..kkkkkkkwsssssssssssswkkkkkkk..",
    "........kwwwwwwwwwwwwwwk........",
    "........kwsssssssssssswk........",
    "........kwwwwwwwwwwwwwwk........",
    "........kwsssssssswwwwwk........",
    "........kwwwwwwwwwwwwwwk........",
    "........kkkkkkkkkkkkkkkk........",
    "................................",
};

} // namespace

// Only the pointer is given here, with no row count, so the size has to come from the first
// string.
const win::ICONTEMPLATE MainIcon = {IconXpm};
