// Text typed into a control, back as the layer's bytes.
#include <QString>

#include "platform/user/backend_controls.h"

namespace win::qt {

std::string FromDisplay(const QString &text) {
  return text.toStdString();
}

} // namespace win::qt
