// A table of small checked handles: values 1..65535, so a handle fits the low
// word of a message. A freed value is handed out again only after every other
// value has been, so a stale handle is refused rather than aliased.
#pragma once

#include <memory>
#include <vector>

#include "platform/types.h"

namespace win::kernel {

template <typename T> class HandleTable {
public:
  static constexpr UINT kLastHandle = 0xFFFF;

  // The new handle, or 0 when every value is in use.
  UINT Add(T value) {
    UINT handle = NextFree();
    if (handle == 0)
      return 0;
    if (handle == slots_.size())
      slots_.push_back(nullptr);
    slots_[handle] = std::make_unique<T>(std::move(value));
    cursor_ = handle;
    return handle;
  }

  T *Find(UINT handle) const {
    if (handle == 0 || handle >= slots_.size())
      return nullptr;
    return slots_[handle].get();
  }

  bool Remove(UINT handle) {
    if (Find(handle) == nullptr)
      return false;
    slots_[handle].reset();
    return true;
  }

  // Calls f(handle, value) for every live entry; stops when f returns true
  // and gives that handle (0 when none matched).
  template <typename F> UINT FindIf(F f) const {
    for (UINT h = 1; h < slots_.size(); ++h)
      if (slots_[h] && f(h, *slots_[h]))
        return h;
    return 0;
  }

private:
  UINT NextFree() const {
    // Fresh values first, then the oldest freed ones, in cycle order.
    if (slots_.size() <= kLastHandle)
      return static_cast<UINT>(slots_.size());
    for (UINT step = 1; step <= kLastHandle; ++step) {
      UINT h = (cursor_ + step - 1) % kLastHandle + 1;
      if (!slots_[h])
        return h;
    }
    return 0;
  }

  // Slot 0 is never used: 0 is no handle.
  std::vector<std::unique_ptr<T>> slots_ = std::vector<std::unique_ptr<T>>(1);
  UINT cursor_ = 0;
};

} // namespace win::kernel
