// Drop handles: the names and the point of one drop, from the back end's drop
// event until the window's DragFinish. Handles are small checked values; a
// released or bogus one is refused.
#include <cstring>

#include "platform/internal/errors.h"
#include "platform/kernel/handle_table.h"
#include "platform/shell/backend_drop.h"
#include "platform/shell/shell.h"
#include "platform/user/user.h"

namespace win {
namespace {

// Holds each drop in one table from the moment it is reported until DragFinish removes it.
// PostDroppedFiles stores the paths and the point, then posts the handle with WM_DROPFILES. The
// window passes that handle to the query functions, which only read the entry and so may be called
// repeatedly and in either order. A window that never calls DragFinish leaves its entry in the
// table.
constexpr UINT kQueryCount = 0xFFFFFFFF;

struct Drop {
  std::vector<std::string> paths;
  POINT at;
  bool inClient;
};

// The module's handle table: live drops by handle.
kernel::HandleTable<Drop> &Drops() {
  static kernel::HandleTable<Drop> table;
  return table;
}

const Drop *FindDrop(HDROP drop, const char *where) {
  const Drop *found = Drops().Find(drop);
  if (found == nullptr)
    internal::Fail(where, "not a drop handle, or one already finished");
  return found;
}

} // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  if (!IsWindow(hwnd)) {
    internal::Fail("DragAcceptFiles", "not a window");
    return;
  }
  if (!qt::SetNativeDropTarget(hwnd, accept != FALSE))
    internal::Fail("DragAcceptFiles", "the window has no widget to take drops");
}

UINT DragQueryFile(HDROP drop, UINT index, LPSTR out, UINT size) {
  const Drop *found = FindDrop(drop, "DragQueryFile");
  if (found == nullptr)
    return 0;
  if (index == kQueryCount)
    return static_cast<UINT>(found->paths.size());
  if (index >= found->paths.size())
    return 0;
  const std::string &path = found->paths[index];
  if (out == nullptr)
    return static_cast<UINT>(path.size());
  if (size == 0)
    return 0;
  // Size 0 has already returned, so size - 1 cannot wrap. A 9-byte path with size 5 copies 4 bytes
  // plus the NUL and returns 4.
  const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
  std::memcpy(out, path.data(), copied);
  out[copied] = '\0';
  return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP drop, POINT *out) {
  const Drop *found = FindDrop(drop, "DragQueryPoint");
  if (found == nullptr || out == nullptr)
    return FALSE;
  *out = found->at;
  // The point is written even when it lies outside the client area, so FALSE alone does not mean
  // that out is unset.
  return found->inClient ? TRUE : FALSE;
}

void DragFinish(HDROP drop) {
  if (!Drops().Remove(drop))
    internal::Fail("DragFinish", "not a drop handle, or one already finished");
}

namespace shell {

bool PostDroppedFiles(HWND hwnd, std::vector<std::string> paths, POINT at) {
  if (paths.empty())
    return false;
  RECT client{};
  GetClientRect(hwnd, &client);
  // Settled at drop time, so a later resize does not change the answer. Right and bottom are
  // exclusive: in a client 100 wide, x = 99 is inside and 100 is not.
  const bool inClient =
      at.x >= client.left && at.x < client.right && at.y >= client.top && at.y < client.bottom;
  HDROP drop = Drops().Add(Drop{std::move(paths), at, inClient});
  if (drop == 0)
    return internal::Fail("WM_DROPFILES", "too many drops not yet finished");
  if (!PostMessage(hwnd, WM_DROPFILES, drop, 0)) {
    // The window never learns of this handle, so nobody else could release it.
    Drops().Remove(drop);
    return internal::Fail("WM_DROPFILES", "the message cannot be posted");
  }
  return true;
}

std::size_t OpenDrops() {
  std::size_t open = 0;
  // Returning false for each entry makes the search pass over all of them.
  Drops().FindIf([&open](UINT, const Drop &) {
    ++open;
    return false;
  });
  return open;
}

} // namespace shell
} // namespace win
