#include "text/textstore.h"

void ConvertControls(BYTE *, DWORD, DWORD) {}
HGLOBAL LoadTextFile(LPCSTR) {
  return 0;
}
HGLOBAL CopyClipText(HGLOBAL) {
  return 0;
}
HGLOBAL AppendClipText(HGLOBAL store, HGLOBAL) {
  return store;
}
