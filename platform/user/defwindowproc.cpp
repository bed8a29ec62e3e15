// What a window does with the messages its procedure leaves alone.
#include <algorithm>
#include <cstring>

#include "platform/user/backend_window.h"
#include "platform/user/paint_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

using internal::LookupWindow;

LRESULT SetText(HWND hwnd, LPARAM lParam) {
  internal::WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return FALSE;
  auto text = reinterpret_cast<LPCSTR>(lParam);
  rec->text = text != nullptr ? text : "";
  if ((rec->style & WS_CHILD) == 0)
    qt::SetNativeTitle(*rec);
  return TRUE;
}

LRESULT GetText(HWND hwnd, WPARAM size, LPARAM lParam) {
  const internal::WindowRecord *rec = LookupWindow(hwnd);
  auto out = reinterpret_cast<LPSTR>(lParam);
  if (rec == nullptr || out == nullptr || size == 0)
    return 0;
  std::size_t n = std::min<std::size_t>(rec->text.size(), size - 1);
  std::memcpy(out, rec->text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  return 0;
}

} // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const internal::WindowRecord *rec = LookupWindow(hwnd);
  if (rec == nullptr)
    return 0;
  switch (message) {
  case WM_CLOSE:
    DestroyWindow(hwnd);
    return 0;
  case WM_SYSCOMMAND:
    if ((wParam & 0xFFF0) == SC_CLOSE)
      SendMessage(hwnd, WM_CLOSE, 0, 0);
    return 0;
  case WM_SETTEXT:
    return SetText(hwnd, lParam);
  case WM_GETTEXT:
    return GetText(hwnd, wParam, lParam);
  case WM_GETTEXTLENGTH:
    return static_cast<LRESULT>(rec->text.size());
  case WM_PAINT:
    return Paint(hwnd);
  case WM_ERASEBKGND:
    return internal::EraseBackground(hwnd, static_cast<HDC>(wParam)) ? 1 : 0;
  case WM_KEYDOWN:
  case WM_KEYUP:
  case WM_CHAR:
  case WM_SYSKEYDOWN:
  case WM_SYSKEYUP:
  case WM_SYSCHAR:
    if (rec->fromFactory)
      internal::DeliverKeyToWidget(hwnd, message, wParam, lParam);
    return 0;
  default:
    return 0;
  }
}

} // namespace win
