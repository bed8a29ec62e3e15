#include "settings/profile.h"

void ReadProfileSettings() {}
void WriteLayoutSettings() {}
void WriteFontSettings() {}
