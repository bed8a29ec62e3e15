// The substitute clipboard: a back end that tests fill, hold and change, in
// place of the desktop's. Like the program that owns a clipboard, it makes
// its text block when the text is put there and keeps it until the next
// change of content. Changes reach the first viewer the same way, each with
// the stamp of its copy, as the X11 desktop gives them; a change can also
// bring its copy as read when it was made, as the X11 desktop's do while
// someone captures.
#include "platform/kernel/kernel.h"
#include "platform/testing/seams.h"
#include "platform/user/clipboard_internal.h"

namespace win {
namespace {

struct SubstituteContent {
  bool hasText = false;
  HGLOBAL textBlock = 0; // 0 with hasText: the block could not be made
  bool held = false;
  bool hearsEveryCopy = true;
  bool readingEachCopy = false;
  internal::ClipboardStamp copy = internal::UNKNOWN_COPY;
};
SubstituteContent content;
// Never reset: a copy is never taken for one that an earlier test made.
internal::ClipboardStamp lastCopy = internal::UNKNOWN_COPY;

// A reader that still holds a lock on the old block keeps its memory.
void DropText() {
  if (content.textBlock != 0)
    GlobalFree(content.textBlock);
  content.textBlock = 0;
  content.hasText = false;
}

class SubstituteClipboard final : public internal::ClipboardBackend {
public:
  bool HasText() override { return content.hasText; }
  HGLOBAL TextBlock() override { return content.textBlock; }
  bool HeldElsewhere() override { return content.held; }
  bool StillCurrent(internal::ClipboardStamp copy) override { return copy == content.copy; }
  bool HearsEveryCopy() override { return content.hearsEveryCopy; }
  void ReadEachCopy(bool on) override { content.readingEachCopy = on; }
};

} // namespace

namespace test {

void UseSubstituteClipboard(bool on) {
  DropText();
  content = {};
  internal::ReplaceClipboardBackend(on ? std::make_unique<SubstituteClipboard>() : nullptr);
}

void SetClipboardBytes(const std::string &bytes, std::size_t slack) {
  DropText();
  content.hasText = true;
  content.textBlock = internal::MakeClipboardBlock(bytes + std::string(slack, '\0'));
}

void SetClipboardNonText() {
  DropText();
}

void ClearClipboard() {
  DropText();
}

void HoldClipboardOpen(bool held) {
  content.held = held;
}

void NotifyClipboardChange() {
  content.copy = ++lastCopy;
  internal::ReportClipboardChange(content.copy, nullptr);
}

void RepeatClipboardChange() {
  internal::ReportClipboardChange(content.copy, nullptr);
}

void NotifyClipboardCopyRead(const std::string &text, const std::string &failure) {
  DropText();
  content.copy = ++lastCopy;
  auto read = std::make_shared<internal::ClipboardCopy>();
  read->hasText = true;
  read->text = text;
  read->failure = failure;
  internal::ReportClipboardChange(content.copy, std::move(read));
}

bool ClipboardReadsEachCopy() {
  return content.readingEachCopy;
}

void SetClipboardHearsEveryCopy(bool hears) {
  content.hearsEveryCopy = hears;
}

} // namespace test
} // namespace win
