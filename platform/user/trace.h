// The layer's trace for end-to-end tests. Private to the USER module.
#pragma once

#include <string_view>

namespace win::internal {

// A test seam of the layer: when the environment variable KORVANEL_TRACE
// names a file, one line is appended to it per message box shown
// ("messagebox\t<caption>\t<text>", line breaks in the text written as the
// two characters \n) and per beep ("beep\t<type>"), flushed at once, so that a
// test driving the real program sees what its user was shown.
void TraceMessageBox(std::string_view caption, std::string_view text);
void TraceBeep(unsigned type);
// Once per process, when its queue first waits for input: "ready\t<pid>",
// so a test knows the program is taking keys and clicks.
void TraceReady();

} // namespace win::internal
