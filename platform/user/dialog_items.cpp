// Reaching a dialog's controls by id: messages, texts and numbers.
#include <cstdint>
#include <string>

#include "platform/internal/errors.h"
#include "platform/kernel/kernel.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Blanks, an optional minus sign (signed only), then digits up to the first
// other character. Nothing to translate, or a number out of range, is 0.
UINT Translate(const std::string &text, BOOL isSigned, BOOL *translated) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i]))
    i++;
  bool negative = false;
  if (isSigned && i < text.size() && text[i] == '-') {
    negative = true;
    i++;
  }
  std::uint64_t value = 0;
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++, digits++) {
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    if (value > 0xFFFFFFFFull)
      break;
  }
  std::uint64_t largest = isSigned ? (negative ? 0x80000000ull : 0x7FFFFFFFull) : 0xFFFFFFFFull;
  bool ok = digits > 0 && value <= largest;
  if (translated != nullptr)
    *translated = ok ? TRUE : FALSE;
  if (!ok)
    return 0;
  return negative ? static_cast<UINT>(-static_cast<std::int64_t>(value)) : static_cast<UINT>(value);
}

std::string ItemText(HWND dlg, int id) {
  HWND item = GetDlgItem(dlg, id);
  if (item == 0)
    return {};
  auto length = static_cast<std::size_t>(SendMessage(item, WM_GETTEXTLENGTH, 0, 0));
  std::string text(length + 1, '\0');
  auto copied = SendMessage(item, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
  return text;
}

} // namespace

HWND GetDlgItem(HWND dlg, int id) {
  const internal::WindowRecord *rec = internal::LookupWindow(dlg);
  if (rec == nullptr)
    return 0;
  for (HWND child : rec->children)
    if (const internal::WindowRecord *c = internal::LookupWindow(child);
        c && c->id == static_cast<UINT>(id))
      return child;
  return 0;
}

LRESULT SendDlgItemMessage(HWND dlg, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dlg, id);
  if (item == 0)
    return 0;
  return SendMessage(item, message, wParam, lParam);
}

UINT GetDlgItemInt(HWND dlg, int id, BOOL *translated, BOOL isSigned) {
  if (GetDlgItem(dlg, id) == 0) {
    if (translated != nullptr)
      *translated = FALSE;
    return 0;
  }
  return Translate(ItemText(dlg, id), isSigned, translated);
}

void SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
  char text[16];
  wnsprintf(text, sizeof text, isSigned ? "%i" : "%u", value);
  SetDlgItemText(dlg, id, text);
}

int GetDlgItemText(HWND dlg, int id, LPSTR out, int size) {
  if (out == nullptr || size <= 0)
    return 0;
  out[0] = 0;
  HWND item = GetDlgItem(dlg, id);
  if (item == 0)
    return 0;
  return static_cast<int>(
      SendMessage(item, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(out)));
}

void SetDlgItemText(HWND dlg, int id, LPCSTR text) {
  SendDlgItemMessage(dlg, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

} // namespace win
