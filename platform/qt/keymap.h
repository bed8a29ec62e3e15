// Qt's keys and the platform's virtual keys. Private to platform/qt.
#pragma once

#include <QKeyEvent>

#include "platform/types.h"

namespace win::qt {

// The virtual key of a key event (0 when it has none).
UINT VirtualKeyOf(const QKeyEvent &event);
// Qt's key for a virtual key, to give a control its key back.
int QtKeyOf(UINT virtualKey);
// The modifier bits (internal::KeyModifier) of Qt's modifiers.
unsigned ModifierBits(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers QtModifiers(unsigned bits);

} // namespace win::qt
