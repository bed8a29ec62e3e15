// The profile settings: the layout keys and the current font in
// KORVANEL.INI, section "Korvanel".
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "drivers/test/test_driver.h"
#include "output/printer.h"
#include "platform/internal/instance.h"
#include "platform/testing/seams.h"
#include "settings/profile.h"
#include "tests/support/temp_folder.h"

namespace {

// The array size counts the terminating NUL, so sizeof gives 13 for the 12 characters of this
// name, and the resource entries below carry the terminator along with the text.
constexpr char kIniName[] = "KORVANEL.INI";
constexpr char kOtherName[] = "OTHER.INI";
const RESOURCE kEntries[] = {{RT_STRING, MAKEINTRESOURCE(0), kIniName, sizeof kIniName}};
const RESOURCE kOtherEntries[] = {{RT_STRING, MAKEINTRESOURCE(0), kOtherName, sizeof kOtherName}};
const RESOURCESCRIPT kScript{kEntries, std::size(kEntries)};
// Differs from kScript in the file name alone, so a test can switch instances and see which file
// is used.
const RESOURCESCRIPT kOtherScript{kOtherEntries, std::size(kOtherEntries)};

// Gives each test its own configuration folder, a cleared appstate and a zeroed font table. The
// functions under test take no arguments: they work on appstate and the file, so a test sets up
// one side and checks the other.
class ProfileSettings : public testing::Test {
protected:
  void SetUp() override {
    test::SetConfigFolder(dir.path());
    appstate = APPSTATE{};
    // Has to follow the clearing of appstate, which would wipe the instance handle again.
    appstate.hInst = internal::RegisterInstance(&kScript);
    // Zeroed memory matters to the tests that compare whole records with memcmp: bytes after a
    // face name's terminator count there too.
    hTable = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, FONTTABLE_BYTES);
    appstate.FONTTABLE = static_cast<FONTRECORD *>(LocalLock(hTable));
    appstate.nCurFont = 0;
  }
  void TearDown() override {
    // Goes by the handle kept in hTable and not by appstate.FONTTABLE, so the table is still
    // released after a test has set that pointer to null.
    LocalUnlock(hTable);
    LocalFree(hTable);
    appstate = APPSTATE{};
    test::SetConfigFolder("");
  }

  const FONTRECORD &Record(int i) const { return appstate.FONTTABLE[i]; }

  // As a member it outlives TearDown, so the folder is still there while the configuration folder
  // is being reset.
  TempFolder dir;
  HLOCAL hTable = 0;
};

TEST_F(ProfileSettings, NoFileGivesTheDefaults) {
  ReadProfileSettings();
  EXPECT_EQ(appstate.bFanfold, 1);
  EXPECT_EQ(appstate.nCopies, 1);
  EXPECT_EQ(appstate.nSpacing, 1);
  EXPECT_EQ(appstate.nColumns, 1);
  EXPECT_EQ(appstate.nLeft, 300);
  EXPECT_EQ(appstate.nRight, 300);
  EXPECT_EQ(appstate.nTop, 150);
  EXPECT_EQ(appstate.nBottom, 150);
  EXPECT_EQ(appstate.bHeader, 0);
  EXPECT_EQ(appstate.nNumbers, 0);

  // Value-initialised, so the fields not set below, the face name among them, are expected to be
  // zero.
  FONTRECORD expected{};
  expected.lfHeight = 10; // a readable size, not 67
  expected.lfWeight = 400;
  expected.lfQuality = 1;
  expected.lfPitchAndFamily = 49; // fixed pitch, modern
  // No printer to ask for its fixed-pitch face: no name, which every device
  // realises as its fixed-pitch face.
  EXPECT_EQ(std::memcmp(&Record(0), &expected, sizeof expected), 0);
  // Reading makes no file.
  EXPECT_FALSE(std::filesystem::exists(dir.File(kIniName)));
}

// With no typeface key the printer names its fixed-pitch face (the one
// fontconfig prefers for "monospace"); a stored face, even "Arial" or an
// empty one, is read as it stands.
TEST_F(ProfileSettings, TheDefaultFaceIsThePrintersFixedPitchFace) {
  // Without the test driver there is no printer to name a face, so the test stops here instead of
  // failing case by case.
  ASSERT_TRUE(testdrv::Loaded());
  // A hand-edited section with more key names before the face than a short
  // list of them holds.
  std::string crowded = "[Korvanel]\n";
  // The names note0 to note399 take 3090 bytes with a terminator each (10 of 6 bytes, 90 of 7, 300
  // of 8), and typeface comes after them all.
  for (int key = 0; key < 400; ++key)
    crowded += "note" + std::to_string(key) + "=x\n";
  crowded += "typeface=Arial\n";
  // The pointer from crowded.c_str() stays valid because crowded is not changed after this table
  // is built. A null profile stands for no file at all.
  struct Case {
    const char *profile;
    const char *face;
    int family;
  } cases[] = {
      {nullptr, "DejaVu Sans Mono", 49},
      {"[Korvanel]\nheight=12\n", "DejaVu Sans Mono", 49},
      {"[Korvanel]\ntypeface=Arial\n", "Arial", 49},
      {"[Korvanel]\nTypeFace=Liberation Serif\nfamily=18\n", "Liberation Serif", 18},
      {"[Korvanel]\ntypeface=\n", "", 49},
      {"[Other]\ntypeface=Arial\n", "DejaVu Sans Mono", 49},
      {crowded.c_str(), "Arial", 49},
  };
  // The device line has to be in the configuration folder before ReadPrinterName runs.
  dir.Write("system.ini", "[windows]\ndevice=Test,TEST,TEST:\n");
  ReadPrinterName();
  testdrv::Reset();
  testdrv::Config config;
  config.coreMetrics = true; // the core's fonts, from the tests' fontconfig
  testdrv::Configure(config);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.profile ? c.profile : "no profile");
    // Removing a file that does not exist is no error, so the first round passes here as well.
    std::filesystem::remove(dir.File(kIniName));
    if (c.profile)
      dir.Write(kIniName, c.profile);
    // Record 0 is not cleared between cases, so each read has to replace the face the case before
    // left: the empty typeface must overwrite "Liberation Serif".
    ReadProfileSettings();
    EXPECT_STREQ(Record(0).lfFaceName, c.face);
    EXPECT_EQ(Record(0).lfPitchAndFamily, c.family);
  }
  // Asking the printer for its face must not leave a device open behind it.
  EXPECT_EQ(testdrv::OpenDevices(), 0);
  testdrv::Reset();
}

TEST_F(ProfileSettings, ValuesAreStoredAsTheyCome) {
  // The section name and several keys differ in case from what the program writes, so the values
  // below arrive only if names are matched without regard to case.
  dir.Write(kIniName, "[korvanel]\n"
                      "family=290\n"
                      "column=3\n"
                      "spacing=0\n"
                      "COPIES=abc\n"
                      "left=2000\n"
                      "ESCAPMENT=900\n"
                      "Orientation=-900\n"
                      "italic=1\n"
                      "charset=511\n"
                      "typeface=\n");
  ReadProfileSettings();
  EXPECT_EQ(Record(0).lfPitchAndFamily, 34); // the low 8 bits of 290
  EXPECT_EQ(appstate.nColumns, 3);           // not clamped
  EXPECT_EQ(appstate.nSpacing, 0);
  EXPECT_EQ(appstate.nCopies, 0); // not a number
  EXPECT_EQ(appstate.nLeft, 2000);
  EXPECT_EQ(Record(0).lfEscapement, 900); // capitals in the key
  EXPECT_EQ(Record(0).lfOrientation, -900);
  EXPECT_EQ(Record(0).lfItalic, 1);
  // The field holds one byte: 511 is 256 + 255, which leaves 255.
  EXPECT_EQ(Record(0).lfCharSet, 255);
  EXPECT_STREQ(Record(0).lfFaceName, ""); // present and empty: not "Arial"
  EXPECT_EQ(appstate.nRight, 300);        // missing keys keep their defaults
  EXPECT_EQ(Record(0).lfHeight, 10);
  EXPECT_EQ(appstate.bHeader, 0);
}

// Height and numbers get the same text in each round, and neither may be adjusted. The file is
// rewritten each time, so a value kept from the round before would show.
TEST_F(ProfileSettings, AStoredHeightHeaderAndNumbersAreReadAsTheyStand) {
  for (const char *height : {"67", "10", "24"}) {
    SCOPED_TRACE(height);
    dir.Write(kIniName,
              std::string("[Korvanel]\nheight=") + height + "\nheader=1\nnumbers=" + height + "\n");
    ReadProfileSettings();
    EXPECT_EQ(Record(0).lfHeight, std::atoi(height));
    EXPECT_EQ(appstate.bHeader, 1);
    EXPECT_EQ(appstate.nNumbers, std::atoi(height)) << "every nth line, as stored";
  }
}

// Of the 40 characters 31 are kept and 9 dropped, which leaves the last byte of the name field for
// the terminator.
TEST_F(ProfileSettings, ALongTypefaceIsCutTo31Characters) {
  std::string face(40, 'F');
  dir.Write(kIniName, "[Korvanel]\ntypeface=" + face + "\n");
  ReadProfileSettings();
  EXPECT_EQ(std::string(Record(0).lfFaceName), face.substr(0, 31));
}

// A key already in the section is replaced where it stands: copies=7 becomes copies=2 between
// height and typeface. The nine missing keys follow at the end of the section in the order they
// are written, and the comment line survives. Values such as -5 and 999 go out unclamped.
TEST_F(ProfileSettings, LayoutWritesAllTenKeysAndLeavesTheFontKeys) {
  dir.Write(kIniName, "; mine\n[Korvanel]\nheight=12\ncopies=7\ntypeface=Liberation Mono\n");
  appstate.bFanfold = 0;
  appstate.nCopies = 2;
  appstate.nSpacing = 3;
  appstate.nColumns = 2;
  appstate.nLeft = 250;
  appstate.nRight = -5;
  appstate.nTop = 0;
  appstate.nBottom = 999;
  appstate.bHeader = 1;
  appstate.nNumbers = 5;
  WriteLayoutSettings();
  EXPECT_EQ(dir.Read(kIniName), "; mine\n[Korvanel]\nheight=12\ncopies=2\n"
                                "typeface=Liberation Mono\nfanfold=0\nspacing=3\ncolumn=2\n"
                                "left=250\nright=-5\ntop=0\nbottom=999\nheader=1\nnumbers=5\n");
}

// Record 3 is filled while record 0 stays zero, so the output shows that nCurFont picks the
// record. One-byte fields are written as unsigned decimals: 0xB2 gives 178, and italic 255 does
// not turn into -1.
TEST_F(ProfileSettings, FontsWriteTheTenKeysOfTheCurrentRecord) {
  appstate.nCurFont = 3;
  FONTRECORD &font = appstate.FONTTABLE[3];
  font.lfHeight = 10;
  font.lfWidth = 0;
  font.lfEscapement = -900;
  font.lfOrientation = 1800;
  font.lfWeight = 700;
  font.lfItalic = 255;
  font.lfCharSet = 0;
  font.lfQuality = 2;
  font.lfPitchAndFamily = 0xB2;
  std::strcpy(font.lfFaceName, "Liberation Serif");
  WriteFontSettings();
  EXPECT_EQ(dir.Read(kIniName), "[Korvanel]\nheight=10\nwidth=0\nescapment=-900\n"
                                "orientation=1800\nweight=700\nitalic=255\ncharset=0\n"
                                "quality=2\nfamily=178\ntypeface=Liberation Serif\n");

  // Read back at the next start, into record 0.
  appstate.nCurFont = 0;
  ReadProfileSettings();
  // font still refers to record 3, so this compares two separate records. The whole name field can
  // match because the table started zeroed and strcpy touched no byte past the terminator.
  EXPECT_EQ(std::memcmp(&Record(0), &font, sizeof font), 0);
}

// The name fills the field with no terminator, so the writer has to stop at LF_FACESIZE
// characters. The newline in the searched text catches a name that runs on past the field.
TEST_F(ProfileSettings, AFaceNameFillingItsFieldIsWrittenWhole) {
  std::memset(appstate.FONTTABLE[0].lfFaceName, 'N', LF_FACESIZE);
  WriteFontSettings();
  EXPECT_NE(dir.Read(kIniName).find("typeface=" + std::string(LF_FACESIZE, 'N') + "\n"),
            std::string::npos);
}

// Only the pointer is cleared; the memory stays with hTable for TearDown.
TEST_F(ProfileSettings, NoFontTableMeansNoFontWrite) {
  appstate.FONTTABLE = nullptr;
  WriteFontSettings();
  EXPECT_FALSE(std::filesystem::exists(dir.File(kIniName)));
}

// The instance is swapped after SetUp, so a file name remembered from before would show up as
// KORVANEL.INI. Setting nCopies to 0 before the read proves that the 4 comes from OTHER.INI.
TEST_F(ProfileSettings, TheFileNameComesFromTheStringTableEachTime) {
  appstate.hInst = internal::RegisterInstance(&kOtherScript);
  appstate.nCopies = 4;
  WriteLayoutSettings();
  EXPECT_FALSE(std::filesystem::exists(dir.File(kIniName)));
  EXPECT_NE(dir.Read(kOtherName).find("copies=4\n"), std::string::npos);
  appstate.nCopies = 0;
  ReadProfileSettings();
  EXPECT_EQ(appstate.nCopies, 4);
}

} // namespace
