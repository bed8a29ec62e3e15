// A table of checked handles. A handle carries the table's tag, the slot and
// the slot's generation, so a stale or foreign value is refused rather than
// dereferenced. Freed slots are reused oldest first, which keeps a stale
// handle from matching a new object for as long as possible.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/types.h"

namespace win::gdi {

template <typename T> class HandleTable {
public:
  explicit HandleTable(std::uint8_t tag) : tag_(tag) {}

  HANDLE Add(std::shared_ptr<T> item) {
    std::uint32_t index;
    if (!free_.empty() && (free_.size() > kReuseDelay || slots_.size() >= kMaxSlots)) {
      index = free_.front();
      free_.pop_front();
    } else if (slots_.size() < kMaxSlots) {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
    } else {
      return 0;
    }
    Slot &slot = slots_[index];
    slot.generation = slot.generation % kMaxGeneration + 1;
    slot.item = std::move(item);
    return Encode(index, slot.generation);
  }

  // The item of a live handle, or nullptr.
  std::shared_ptr<T> Find(HANDLE handle) const {
    const Slot *slot = SlotOf(handle);
    return slot ? slot->item : nullptr;
  }

  // Removes a live handle; returns its item (nullptr for a bad handle).
  std::shared_ptr<T> Remove(HANDLE handle) {
    Slot *slot = const_cast<Slot *>(SlotOf(handle));
    if (!slot) {
      return nullptr;
    }
    std::shared_ptr<T> item = std::move(slot->item);
    slot->item.reset();
    free_.push_back(static_cast<std::uint32_t>(slot - slots_.data()));
    return item;
  }

private:
  static constexpr std::uint32_t kMaxSlots = 0xFFFF;
  static constexpr std::uint32_t kMaxGeneration = 0xFF;
  static constexpr std::size_t kReuseDelay = 64;

  struct Slot {
    std::uint32_t generation = 0;
    std::shared_ptr<T> item;
  };

  HANDLE Encode(std::uint32_t index, std::uint32_t generation) const {
    return (static_cast<HANDLE>(tag_) << 24) | (generation << 16) | (index + 1);
  }

  const Slot *SlotOf(HANDLE handle) const {
    if ((handle >> 24) != tag_) {
      return nullptr;
    }
    const std::uint32_t low = handle & 0xFFFF;
    if (low == 0 || low > slots_.size()) {
      return nullptr;
    }
    const Slot &slot = slots_[low - 1];
    if (!slot.item || slot.generation != ((handle >> 16) & 0xFF)) {
      return nullptr;
    }
    return &slot;
  }

  std::uint8_t tag_;
  std::vector<Slot> slots_;
  std::deque<std::uint32_t> free_;
};

} // namespace win::gdi
