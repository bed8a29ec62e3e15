// The accelerators: the commands' keys are virtual keys with Shift; the
// preview's pages turn with the plain paging keys.
#include "app/app.h"
#include "resources/resources.h"

namespace {

constexpr BYTE SHIFTED = FVIRTKEY | FSHIFT;

constexpr ACCEL Entries[] = {
    {SHIFTED, VK_INSERT, IDM_PASTE},    {SHIFTED, 'F', IDM_FONTS},
    {SHIFTED, 'O', IDM_OPEN},           {SHIFTED, 'S', IDM_SETUP},
    {SHIFTED, 'L', IDM_LAYOUT},         {SHIFTED, 'P', IDM_PRINT},
    {SHIFTED, 'C', IDM_CAPTURE},        {SHIFTED, 'R', IDM_RELEASE},
    {SHIFTED, 'X', IDM_EXIT},           {SHIFTED, 'G', IDM_PRINTPAGES},
    {FVIRTKEY, VK_NEXT, IDM_NEXTPAGE},  {FVIRTKEY, VK_PRIOR, IDM_PREVPAGE},
    {FVIRTKEY, VK_HOME, IDM_FIRSTPAGE}, {FVIRTKEY, VK_END, IDM_LASTPAGE},
};

} // namespace

const ACCELTABLE MainAccelerators = {Entries, sizeof Entries / sizeof Entries[0]};
