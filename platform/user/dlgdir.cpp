// Directory listings in dialogs. A path that names a directory (or
// has a directory part) makes it current first; the files that match the
// pattern, without regard to case, and the subdirectories as "[name]" fill
// the list, whose item data tells which entries are folders. There are no
// drives to list. Names are used byte for byte: a '\' in one is part of the
// name, as the file system has it.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/internal/errors.h"
#include "platform/user/user.h"

namespace win {
namespace {

struct PathParts {
  std::string directory; // empty: stay where we are
  std::string pattern;   // what follows it
};

bool IsDirectory(const std::string &path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Names come from the list (a directory as "name/") or from the user: '\'
// is an ordinary character of a name, never a separator.
PathParts Split(const std::string &path) {
  if (!path.empty() && IsDirectory(path))
    return {path, ""};
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return {"", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE)
      return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

struct Listing {
  std::vector<std::string> files;
  std::vector<std::string> directories;
};

// Hidden entries (a leading dot) stay hidden, as in the desktop's file views.
bool ReadDirectory(const std::string &pattern, Listing *out) {
  DIR *dir = opendir(".");
  if (dir == nullptr)
    return internal::Fail("DlgDirList",
                          std::string("cannot read the directory: ") + std::strerror(errno));
  std::string match = pattern.empty() ? "*" : pattern;
  while (const dirent *entry = readdir(dir)) {
    const char *name = entry->d_name;
    if (name[0] == '.')
      continue;
    struct stat st {};
    if (stat(name, &st) != 0)
      continue;
    if (S_ISDIR(st.st_mode))
      out->directories.emplace_back(name);
    else if (fnmatch(match.c_str(), name, FNM_CASEFOLD | FNM_PERIOD | FNM_NOESCAPE) == 0)
      out->files.emplace_back(name);
  }
  closedir(dir);
  return true;
}

// The item data that marks a folder's entry: a file may be named "[b]" too.
constexpr LPARAM FOLDER_ENTRY = 1;

void FillList(HWND dlg, int listId, const Listing &listing, UINT fileType) {
  SendDlgItemMessage(dlg, listId, LB_RESETCONTENT, 0, 0);
  auto add = [&](const std::string &text, LPARAM data) {
    LRESULT at =
        SendDlgItemMessage(dlg, listId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (at >= 0 && data != 0)
      SendDlgItemMessage(dlg, listId, LB_SETITEMDATA, static_cast<WPARAM>(at), data);
  };
  for (const std::string &file : listing.files)
    add(file, 0);
  if ((fileType & DDL_DIRECTORY) == 0)
    return;
  if (CurrentDirectory() != "/")
    add("[..]", FOLDER_ENTRY);
  for (const std::string &directory : listing.directories)
    add("[" + directory + "]", FOLDER_ENTRY);
}

} // namespace

int DlgDirList(HWND dlg, LPSTR pathSpec, int listId, int staticId, UINT fileType) {
  if (!IsWindow(dlg))
    return internal::Fail("DlgDirList", "not a window"), FALSE;
  PathParts path = Split(pathSpec ? pathSpec : "");
  if (!path.directory.empty() && chdir(path.directory.c_str()) != 0)
    return internal::Fail("DlgDirList", "cannot enter " + path.directory), FALSE;
  // What remains is the pattern; it is never longer than what was given.
  if (pathSpec != nullptr)
    std::memmove(pathSpec, path.pattern.c_str(), path.pattern.size() + 1);

  BOOL ok = TRUE;
  if (listId != 0) {
    Listing listing;
    ok = ReadDirectory(path.pattern, &listing) ? TRUE : FALSE;
    FillList(dlg, listId, listing, fileType);
  }
  if (staticId != 0)
    SetDlgItemText(dlg, staticId, CurrentDirectory().c_str());
  return ok;
}

BOOL DlgDirSelect(HWND dlg, LPSTR out, int listId) {
  if (out == nullptr)
    return FALSE;
  LRESULT sel = SendDlgItemMessage(dlg, listId, LB_GETCURSEL, 0, 0);
  if (sel == LB_ERR || GetDlgItem(dlg, listId) == 0)
    return FALSE;
  LRESULT length = SendDlgItemMessage(dlg, listId, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
  if (length < 0)
    return FALSE;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendDlgItemMessage(dlg, listId, LB_GETTEXT, static_cast<WPARAM>(sel),
                     reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  bool directory = SendDlgItemMessage(dlg, listId, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0) ==
                       FOLDER_ENTRY &&
                   text.size() >= 2 && text.front() == '[' && text.back() == ']';
  std::string name = directory ? text.substr(1, text.size() - 2) + "/" : text;
  std::memcpy(out, name.c_str(), name.size() + 1);
  return directory ? TRUE : FALSE;
}

} // namespace win
