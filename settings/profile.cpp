// The settings that outlive a run: the layout keys and the current font, in
// section "Korvanel" of the private profile file.
#include "settings/profile.h"

#include "fonts/fixed_face.h"

namespace {

constexpr char SECTION[] = "Korvanel";
constexpr int INIFILE_BYTES = 40;
constexpr int VALUE_BYTES = 16;

// The layout keys, in the order in which they are read and written.
struct LAYOUTKEY {
  LPCSTR szKey;
  int nDefault;
  int APPSTATE::*pField;
};
constexpr LAYOUTKEY LAYOUTKEYS[] = {
    {"fanfold", 1, &APPSTATE::bFanfold}, {"copies", 1, &APPSTATE::nCopies},
    {"spacing", 1, &APPSTATE::nSpacing}, {"column", 1, &APPSTATE::nColumns},
    {"left", 300, &APPSTATE::nLeft},     {"right", 300, &APPSTATE::nRight},
    {"top", 150, &APPSTATE::nTop},       {"bottom", 150, &APPSTATE::nBottom},
    {"header", 0, &APPSTATE::bHeader},   {"numbers", 0, &APPSTATE::nNumbers},
};

// The font keys: the 16-bit fields of the current font record, then its
// byte fields (which keep the low 8 bits of what is read), then "typeface".
struct WORDKEY {
  LPCSTR szKey;
  int nDefault;
  std::int16_t FONTRECORD::*pField;
};
constexpr WORDKEY WORDKEYS[] = {
    // Ten points: a readable size with no profile.
    {"height", 10, &FONTRECORD::lfHeight},        {"width", 0, &FONTRECORD::lfWidth},
    {"escapment", 0, &FONTRECORD::lfEscapement},  {"orientation", 0, &FONTRECORD::lfOrientation},
    {"weight", FW_NORMAL, &FONTRECORD::lfWeight},
};

struct BYTEKEY {
  LPCSTR szKey;
  int nDefault;
  BYTE FONTRECORD::*pField;
};
constexpr BYTEKEY BYTEKEYS[] = {
    {"italic", 0, &FONTRECORD::lfItalic},
    {"charset", ANSI_CHARSET, &FONTRECORD::lfCharSet},
    {"quality", DRAFT_QUALITY, &FONTRECORD::lfQuality},
    // Fixed pitch, modern: the family of the default face.
    {"family", FIXED_MODERN, &FONTRECORD::lfPitchAndFamily},
};

constexpr char TYPEFACE_KEY[] = "typeface";

// The profile file's name, afresh from string-table entry 0.
void LoadIniFileName(LPSTR szIniFile) {
  if (!LoadString(appstate.hInst, 0, szIniFile, INIFILE_BYTES))
    szIniFile[0] = '\0';
}

// The current font record, or nullptr once the font table is gone.
FONTRECORD *CurrentFont() {
  if (!appstate.FONTTABLE || appstate.nCurFont >= FONTTABLE_RECORDS)
    return nullptr;
  return &appstate.FONTTABLE[appstate.nCurFont];
}

// Whether the section holds the key at all, even with an empty value: no
// stored value holds a line end, so that default comes back only for a key
// that is not there.
BOOL HasKey(LPCSTR szKey, LPCSTR szIniFile) {
  char szValue[2];
  GetPrivateProfileString(SECTION, szKey, "\n", szValue, sizeof szValue, szIniFile);
  return szValue[0] != '\n';
}

// A stored face is read as it stands. With none, the printer's fixed-pitch
// face, so that the columns of ls -l, tables and man pages line up; with no
// printer to ask, no name, which every device realises as its fixed-pitch
// face for FIXED_MODERN.
void ReadTypeface(FONTRECORD *lpFont, LPCSTR szIniFile) {
  if (HasKey(TYPEFACE_KEY, szIniFile))
    GetPrivateProfileString(SECTION, TYPEFACE_KEY, "", lpFont->lfFaceName, LF_FACESIZE, szIniFile);
  else
    GetPrinterFixedFace(lpFont->lfFaceName, LF_FACESIZE);
}

void WriteInt(LPCSTR szKey, int nValue, LPCSTR szIniFile) {
  char szValue[VALUE_BYTES];
  wnsprintf(szValue, sizeof szValue, "%i", nValue);
  WritePrivateProfileString(SECTION, szKey, szValue, szIniFile);
}

} // namespace

void ReadProfileSettings() {
  char szIniFile[INIFILE_BYTES];
  LoadIniFileName(szIniFile);

  for (const LAYOUTKEY &k : LAYOUTKEYS)
    appstate.*k.pField =
        static_cast<int>(GetPrivateProfileInt(SECTION, k.szKey, k.nDefault, szIniFile));

  FONTRECORD *lpFont = CurrentFont();
  if (!lpFont)
    return;
  for (const WORDKEY &k : WORDKEYS)
    lpFont->*k.pField =
        static_cast<std::int16_t>(GetPrivateProfileInt(SECTION, k.szKey, k.nDefault, szIniFile));
  for (const BYTEKEY &k : BYTEKEYS)
    lpFont->*k.pField =
        static_cast<BYTE>(GetPrivateProfileInt(SECTION, k.szKey, k.nDefault, szIniFile) & 0xFF);
  ReadTypeface(lpFont, szIniFile);
}

void WriteLayoutSettings() {
  char szIniFile[INIFILE_BYTES];
  LoadIniFileName(szIniFile);

  for (const LAYOUTKEY &k : LAYOUTKEYS)
    WriteInt(k.szKey, appstate.*k.pField, szIniFile);
}

void WriteFontSettings() {
  FONTRECORD *lpFont = CurrentFont();
  if (!lpFont)
    return;
  char szIniFile[INIFILE_BYTES];
  LoadIniFileName(szIniFile);

  for (const WORDKEY &k : WORDKEYS)
    WriteInt(k.szKey, lpFont->*k.pField, szIniFile);
  for (const BYTEKEY &k : BYTEKEYS)
    WriteInt(k.szKey, lpFont->*k.pField, szIniFile);

  // The face name as a string even when it fills all 32 bytes.
  char szFace[LF_FACESIZE + 1];
  int i = 0;
  for (; i < LF_FACESIZE && lpFont->lfFaceName[i]; i++)
    szFace[i] = lpFont->lfFaceName[i];
  szFace[i] = '\0';
  WritePrivateProfileString(SECTION, TYPEFACE_KEY, szFace, szIniFile);
}
