#include "platform/user/user.h"

namespace win {
HINSTANCE CreateInstance(const RESOURCESCRIPT *) {
  return 1;
}
LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) {
  return 0;
}
} // namespace win
