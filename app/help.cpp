#include "app/app.h"

void ShowHelpText(HWND, HINSTANCE, UINT) {}
