// The substitute clipboard: a back end that tests fill, hold and change, in
// place of the desktop's. Changes reach the first viewer the same way.
#include "platform/qt/clipboard_backend.h"
#include "platform/testing/seams.h"

namespace win {
namespace {

struct SubstituteContent {
  std::optional<std::string> textBlock; // nothing: no text on the clipboard
  bool held = false;
};
SubstituteContent content;

class SubstituteClipboard final : public internal::ClipboardBackend {
public:
  bool HasText() override { return content.textBlock.has_value(); }
  std::optional<std::string> TextBlock() override { return content.textBlock; }
  bool HeldElsewhere() override { return content.held; }
};

} // namespace

namespace test {

void UseSubstituteClipboard(bool on) {
  content = {};
  internal::ReplaceClipboardBackend(on ? std::make_unique<SubstituteClipboard>() : nullptr);
}

void SetClipboardBytes(const std::string &bytes, std::size_t slack) {
  content.textBlock = bytes + std::string(slack, '\0');
}

void SetClipboardNonText() {
  content.textBlock.reset();
}

void ClearClipboard() {
  content.textBlock.reset();
}

void HoldClipboardOpen(bool held) {
  content.held = held;
}

void NotifyClipboardChange() {
  internal::ReportClipboardChange();
}

} // namespace test
} // namespace win
