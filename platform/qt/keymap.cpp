// The key table between Qt and the platform's virtual keys.
#include "platform/qt/keymap.h"

#include <array>

#include "platform/user/backend_input.h"

namespace win::qt {
namespace {

// Translates keys and modifiers both ways between Qt and the platform's virtual keys, keeping
// nothing between calls. Letters, digits and F1 to F12 are mapped by arithmetic on consecutive
// codes; other keys go through pair tables searched from the front. Several Qt keys may share one
// virtual key, so the order of kKeys matters: the way back takes the first match.
struct KeyPair {
  int qt;
  UINT vk;
};

// Function keys are consecutive, so the twelfth lies eleven past the first; it closes the range
// tested in QtKeyOf.
constexpr UINT VK_F12 = VK_F1 + 11;

// Keys that are not letters, digits or function keys. The punctuation keys
// are those of a US keyboard (the platform's OEM keys).
constexpr std::array kKeys{
    KeyPair{Qt::Key_Backspace, VK_BACK},  KeyPair{Qt::Key_Tab, VK_TAB},
    KeyPair{Qt::Key_Backtab, VK_TAB},     KeyPair{Qt::Key_Return, VK_RETURN},
    KeyPair{Qt::Key_Enter, VK_RETURN},    KeyPair{Qt::Key_Shift, VK_SHIFT},
    KeyPair{Qt::Key_Control, VK_CONTROL}, KeyPair{Qt::Key_Alt, VK_MENU},
    KeyPair{Qt::Key_Escape, VK_ESCAPE},   KeyPair{Qt::Key_Space, VK_SPACE},
    KeyPair{Qt::Key_PageUp, VK_PRIOR},    KeyPair{Qt::Key_PageDown, VK_NEXT},
    KeyPair{Qt::Key_End, VK_END},         KeyPair{Qt::Key_Home, VK_HOME},
    KeyPair{Qt::Key_Left, VK_LEFT},       KeyPair{Qt::Key_Up, VK_UP},
    KeyPair{Qt::Key_Right, VK_RIGHT},     KeyPair{Qt::Key_Down, VK_DOWN},
    KeyPair{Qt::Key_Insert, VK_INSERT},   KeyPair{Qt::Key_Delete, VK_DELETE},
    KeyPair{Qt::Key_Pause, 0x13},         KeyPair{Qt::Key_CapsLock, 0x14},
    KeyPair{Qt::Key_Semicolon, 0xBA},     KeyPair{Qt::Key_Colon, 0xBA},
    KeyPair{Qt::Key_Equal, 0xBB},         KeyPair{Qt::Key_Plus, 0xBB},
    KeyPair{Qt::Key_Comma, 0xBC},         KeyPair{Qt::Key_Less, 0xBC},
    KeyPair{Qt::Key_Minus, 0xBD},         KeyPair{Qt::Key_Underscore, 0xBD},
    KeyPair{Qt::Key_Period, 0xBE},        KeyPair{Qt::Key_Greater, 0xBE},
    KeyPair{Qt::Key_Slash, 0xBF},         KeyPair{Qt::Key_Question, 0xBF},
    KeyPair{Qt::Key_QuoteLeft, 0xC0},     KeyPair{Qt::Key_AsciiTilde, 0xC0},
    KeyPair{Qt::Key_BracketLeft, 0xDB},   KeyPair{Qt::Key_BraceLeft, 0xDB},
    KeyPair{Qt::Key_Backslash, 0xDC},     KeyPair{Qt::Key_Bar, 0xDC},
    KeyPair{Qt::Key_BracketRight, 0xDD},  KeyPair{Qt::Key_BraceRight, 0xDD},
    KeyPair{Qt::Key_Apostrophe, 0xDE},    KeyPair{Qt::Key_QuoteDbl, 0xDE},
};

// Shift with a digit gives Qt the symbol; the key is still the digit.
constexpr std::array kShiftedDigits{
    KeyPair{Qt::Key_ParenRight, '0'},  KeyPair{Qt::Key_Exclam, '1'},
    KeyPair{Qt::Key_At, '2'},          KeyPair{Qt::Key_NumberSign, '3'},
    KeyPair{Qt::Key_Dollar, '4'},      KeyPair{Qt::Key_Percent, '5'},
    KeyPair{Qt::Key_AsciiCircum, '6'}, KeyPair{Qt::Key_Ampersand, '7'},
    KeyPair{Qt::Key_Asterisk, '8'},    KeyPair{Qt::Key_ParenLeft, '9'},
};

// A key that types a character but has no key of its own here.
constexpr UINT VK_PROCESSKEY = 0xE5;

} // namespace

// Tries the ranges first, then kKeys, then kShiftedDigits. Shift+1 on a US keyboard arrives as
// Key_Exclam, which is in no range and not in kKeys, and comes out as '1'.
UINT VirtualKeyOf(const QKeyEvent &event) {
  int key = event.key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return static_cast<UINT>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return static_cast<UINT>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
    return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  for (const KeyPair &pair : kKeys)
    if (pair.qt == key)
      return pair.vk;
  for (const KeyPair &pair : kShiftedDigits)
    if (pair.qt == key)
      return pair.vk;
  // A key that is in no table but carries text still needs a nonzero code, because PostKey drops a
  // key whose code is 0 and its character would be lost with it.
  return event.text().isEmpty() ? 0 : VK_PROCESSKEY;
}

// Not an exact inverse of VirtualKeyOf: 0xBA gives Key_Semicolon even if Key_Colon was pressed,
// and VK_PROCESSKEY gives 0, on which DeliverKeyToWidget sends nothing.
int QtKeyOf(UINT vk) {
  if (vk >= 'A' && vk <= 'Z')
    return Qt::Key_A + static_cast<int>(vk - 'A');
  if (vk >= '0' && vk <= '9')
    return Qt::Key_0 + static_cast<int>(vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12)
    return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
  // The first match wins, so Key_Tab must stay ahead of Key_Backtab and Key_Return ahead of
  // Key_Enter. DeliverKeyToWidget relies on getting Key_Tab and turns it into Key_Backtab itself
  // when Shift is held.
  for (const KeyPair &pair : kKeys)
    if (pair.vk == vk)
      return pair.qt;
  return 0;
}

// Shift, Control and Alt are carried over; other Qt modifiers, such as Meta or the keypad flag,
// are dropped.
unsigned ModifierBits(Qt::KeyboardModifiers modifiers) {
  unsigned bits = internal::MOD_NONE;
  if (modifiers & Qt::ShiftModifier)
    bits |= internal::MOD_SHIFT;
  if (modifiers & Qt::ControlModifier)
    bits |= internal::MOD_CONTROL;
  if (modifiers & Qt::AltModifier)
    bits |= internal::MOD_ALT;
  return bits;
}

// Bits other than the three tested here are ignored.
Qt::KeyboardModifiers QtModifiers(unsigned bits) {
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  if (bits & internal::MOD_SHIFT)
    modifiers |= Qt::ShiftModifier;
  if (bits & internal::MOD_CONTROL)
    modifiers |= Qt::ControlModifier;
  if (bits & internal::MOD_ALT)
    modifiers |= Qt::AltModifier;
  return modifiers;
}

} // namespace win::qt
