// The queue that CUPS names as the default destination, asked with no
// printer context open.
#pragma once

namespace win::drv::cups {

// The default queue's name in at most size bytes with the NUL. Returns the
// name's length + 1 (> 0; nothing is copied when that exceeds size), 0 when
// CUPS has no default, < 0 when the server does not answer within
// timeoutMs. Safe on any thread: it touches nothing of the layer.
int DefaultQueue(char *queue, int size, int timeoutMs);

} // namespace win::drv::cups
