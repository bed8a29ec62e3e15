// The accelerators: every one is a virtual key with Shift.
#include "app/app.h"
#include "resources/resources.h"

namespace {

constexpr BYTE SHIFTED = FVIRTKEY | FSHIFT;

constexpr ACCEL Entries[] = {
    {SHIFTED, VK_INSERT, IDM_PASTE}, {SHIFTED, 'F', IDM_FONTS},   {SHIFTED, 'O', IDM_OPEN},
    {SHIFTED, 'S', IDM_SETUP},       {SHIFTED, 'L', IDM_LAYOUT},  {SHIFTED, 'P', IDM_PRINT},
    {SHIFTED, 'C', IDM_CAPTURE},     {SHIFTED, 'R', IDM_RELEASE}, {SHIFTED, 'X', IDM_EXIT},
};

} // namespace

const ACCELTABLE MainAccelerators = {Entries, sizeof Entries / sizeof Entries[0]};
