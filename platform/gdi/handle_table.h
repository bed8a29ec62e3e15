// A table of checked handles. A handle carries the table's tag (4 bits), the
// slot's generation (12 bits) and the slot (16 bits), so a stale or foreign value is refused rather
// than dereferenced. Freed slots are reused oldest first, which keeps a stale handle from matching
// a new object for as long as possible.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/types.h"

namespace win::gdi {

template <typename T> class HandleTable {
public:
  // tag: 1 to 15, one per table.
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
    const auto index = IndexOf(handle);
    return index ? slots_[*index].item : nullptr;
  }

  // Removes a live handle; returns its item (nullptr for a bad handle).
  std::shared_ptr<T> Remove(HANDLE handle) {
    const auto index = IndexOf(handle);
    if (!index) {
      return nullptr;
    }
    std::shared_ptr<T> item = std::move(slots_[*index].item);
    slots_[*index].item.reset();
    free_.push_back(*index);
    return item;
  }

private:
  static constexpr std::uint32_t kMaxSlots = 0xFFFF;
  static constexpr std::uint32_t kMaxGeneration = 0xFFF;
  static constexpr std::size_t kReuseDelay = 64;

  struct Slot {
    std::uint32_t generation = 0;
    std::shared_ptr<T> item;
  };

  HANDLE Encode(std::uint32_t index, std::uint32_t generation) const {
    return (static_cast<HANDLE>(tag_) << 28) | (generation << 16) | (index + 1);
  }

  // The slot of a live handle of this table.
  std::optional<std::uint32_t> IndexOf(HANDLE handle) const {
    if ((handle >> 28) != tag_) {
      return std::nullopt;
    }
    const std::uint32_t low = handle & 0xFFFF;
    if (low == 0 || low > slots_.size()) {
      return std::nullopt;
    }
    const Slot &slot = slots_[low - 1];
    if (!slot.item || slot.generation != ((handle >> 16) & 0xFFF)) {
      return std::nullopt;
    }
    return low - 1;
  }

  std::uint8_t tag_;
  std::vector<Slot> slots_;
  std::deque<std::uint32_t> free_;
};

} // namespace win::gdi
