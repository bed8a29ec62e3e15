// The table of windows. Handles count up and are not reused until the 16-bit
// range wraps, so a stale handle stays invalid for a long time.
#include "platform/user/window_table.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/internal/errors.h"

namespace win::internal {
namespace {

// Owns the window records and keeps two views of them: a map from handle to record, and a vector
// of handles in creation order. AddWindow and RemoveWindow change both together, so the views stay
// in step. The functions that climb from a window to its parents call LookupWindow at each step,
// so a missing parent ends the climb, and they go no higher than the first window without
// WS_CHILD.
struct WindowTable {
  std::map<HWND, std::unique_ptr<WindowRecord>> records;
  std::vector<HWND> order;
  HWND next = 1;
};

WindowTable &Table() {
  static WindowTable table;
  return table;
}

constexpr HWND kLastHandle = 0xFFFF;

} // namespace

WindowRecord *AddWindow() {
  WindowTable &t = Table();
  if (t.records.size() >= kLastHandle) {
    Fail("CreateWindow", "no free window handle");
    return nullptr;
  }
  // Fewer than 65535 records exist at this point, so some handle from 1 to 65535 is free and the
  // search must end. After 65535 comes 1, because 0 means no window.
  while (t.records.count(t.next) != 0)
    t.next = t.next == kLastHandle ? 1 : t.next + 1;
  HWND hwnd = t.next;
  t.next = t.next == kLastHandle ? 1 : t.next + 1;
  auto record = std::make_unique<WindowRecord>();
  record->hwnd = hwnd;
  WindowRecord *raw = record.get();
  t.records.emplace(hwnd, std::move(record));
  t.order.push_back(hwnd);
  return raw;
}

void RemoveWindow(HWND hwnd) {
  WindowTable &t = Table();
  // Frees the record, so a pointer to it from AddWindow or LookupWindow is dead from here on.
  t.records.erase(hwnd);
  t.order.erase(std::remove(t.order.begin(), t.order.end(), hwnd), t.order.end());
}

std::vector<HWND> AllWindows() {
  // Returns a copy, so a caller can add or remove windows while walking it.
  return Table().order;
}

WindowRecord *LookupWindow(HWND hwnd) {
  if (hwnd == 0)
    return nullptr;
  auto &records = Table().records;
  auto it = records.find(hwnd);
  return it == records.end() ? nullptr : it->second.get();
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> result;
  for (HWND hwnd : Table().order) {
    const WindowRecord *rec = LookupWindow(hwnd);
    if (rec != nullptr && (rec->style & WS_CHILD) == 0)
      result.push_back(hwnd);
  }
  return result;
}

bool IsSameOrDescendant(HWND hwnd, HWND ancestor) {
  for (const WindowRecord *rec = LookupWindow(hwnd); rec != nullptr;
       rec = LookupWindow(rec->parent)) {
    if (rec->hwnd == ancestor)
      return true;
    if ((rec->style & WS_CHILD) == 0)
      return false;
  }
  return false;
}

bool WindowTakesInput(HWND hwnd) {
  for (const WindowRecord *rec = LookupWindow(hwnd); rec != nullptr;
       rec = LookupWindow(rec->parent)) {
    if (!rec->enabled || rec->modalDisables > 0)
      return false;
    if ((rec->style & WS_CHILD) == 0)
      return true;
  }
  // A known hwnd gets here only when a child's chain ends at a missing parent with nothing
  // disabled on the way, which counts as taking input. For 0 or an unknown handle the result is
  // false.
  return hwnd != 0 && LookupWindow(hwnd) != nullptr;
}

bool WaitsOnModal(HWND hwnd) {
  for (const WindowRecord *rec = LookupWindow(hwnd); rec != nullptr;
       rec = LookupWindow(rec->parent)) {
    if (rec->modalDisables > 0)
      return true;
    if ((rec->style & WS_CHILD) == 0)
      return false;
  }
  return false;
}

} // namespace win::internal
