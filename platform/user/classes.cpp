// Window classes: each instance's own, registered with RegisterClass, and the
// layer's built-in classes. Names match without regard to case.
#include <map>
#include <string>
#include <utility>

#include "platform/internal/errors.h"
#include "platform/user/user.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

// Keeps window classes in two tables behind Tables(): a program's own, keyed by instance and
// folded name, and built-in ones, keyed by folded name alone. RegisterClass and
// RegisterBuiltinClass fill them; GetClassInfo and FindClass search the program table first, so a
// program's class hides a built-in one of the same name for that instance. Folding lowers only
// ASCII A to Z, so "BUTTON" and "Button" both become "button", while other bytes must match
// exactly.
std::string Folded(LPCSTR name) {
  std::string key = name != nullptr ? name : "";
  for (char &c : key)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// The pointers in cls lead into the two strings beside it, so a copied or moved entry would still
// point at the old object's strings.
struct ProgramClass {
  WNDCLASS cls;
  std::string menuName; // the strings the WNDCLASS points at
  std::string className;
};

struct ClassTables {
  std::map<std::pair<HINSTANCE, std::string>, ProgramClass> program;
  std::map<std::string, internal::BuiltinClass> builtin;
  ATOM nextAtom = 0xC000;
};

ClassTables &Tables() {
  static ClassTables tables;
  return tables;
}

} // namespace

ATOM RegisterClass(const WNDCLASS *cls) {
  if (cls == nullptr || cls->lpszClassName == nullptr || cls->lpfnWndProc == nullptr ||
      IS_INTRESOURCE(cls->lpszClassName)) {
    internal::Fail("RegisterClass", "no class name or window procedure");
    return 0;
  }
  auto key = std::make_pair(cls->hInstance, Folded(cls->lpszClassName));
  ClassTables &t = Tables();
  // The key includes the instance, so two instances may register the same name. Built-in names are
  // not checked here.
  if (t.program.count(key) != 0) {
    internal::Fail("RegisterClass", "the class is already registered");
    return 0;
  }
  ProgramClass entry{*cls, {}, cls->lpszClassName};
  bool namedMenu = cls->lpszMenuName != nullptr && !IS_INTRESOURCE(cls->lpszMenuName);
  if (namedMenu)
    entry.menuName = cls->lpszMenuName;
  // The pointers are set only after the entry is in the map: moving a short string moves its
  // characters, but a map node stays where it is.
  auto it = t.program.emplace(key, std::move(entry)).first;
  ProgramClass &stored = it->second;
  stored.cls.lpszClassName = stored.className.c_str();
  if (namedMenu)
    stored.cls.lpszMenuName = stored.menuName.c_str();
  // Atoms run 0xC000, 0xC001 and so on; the counter stops at 0xFFFF, since wrapping would reach 0,
  // the failure value.
  return t.nextAtom == 0xFFFF ? t.nextAtom : t.nextAtom++;
}

BOOL GetClassInfo(HINSTANCE inst, LPCSTR className, WNDCLASS *out) {
  if (out == nullptr || className == nullptr || IS_INTRESOURCE(className))
    return FALSE;
  ClassTables &t = Tables();
  auto it = t.program.find(std::make_pair(inst, Folded(className)));
  if (it != t.program.end()) {
    *out = it->second.cls;
    return TRUE;
  }
  auto builtin = t.builtin.find(Folded(className));
  if (builtin == t.builtin.end())
    return FALSE;
  *out = WNDCLASS{builtin->second.style,
                  builtin->second.proc,
                  0,
                  0,
                  0,
                  0,
                  0,
                  builtin->second.background,
                  nullptr,
                  builtin->second.name.c_str()};
  return TRUE;
}

namespace internal {

bool RegisterBuiltinClass(const BuiltinClass &cls) {
  if (cls.name.empty() || cls.proc == nullptr)
    return Fail("RegisterBuiltinClass", "no class name or window procedure");
  // Unlike RegisterClass, a repeated name replaces the earlier entry.
  Tables().builtin[Folded(cls.name.c_str())] = cls;
  return true;
}

bool FindClass(HINSTANCE inst, LPCSTR name, ClassInfo *out) {
  if (name == nullptr || IS_INTRESOURCE(name))
    return false;
  ClassTables &t = Tables();
  auto it = t.program.find(std::make_pair(inst, Folded(name)));
  if (it != t.program.end()) {
    const ProgramClass &pc = it->second;
    *out = ClassInfo{pc.cls.lpfnWndProc, pc.cls.style,        pc.cls.hbrBackground,
                     pc.cls.hIcon,       pc.cls.lpszMenuName, {}};
    return true;
  }
  auto builtin = t.builtin.find(Folded(name));
  if (builtin == t.builtin.end())
    return false;
  // Only built-in classes bring a factory; a program's class leaves it empty and so gets an
  // ordinary client surface.
  const BuiltinClass &bc = builtin->second;
  *out = ClassInfo{bc.proc, bc.style, bc.background, 0, nullptr, bc.factory};
  return true;
}

} // namespace internal
} // namespace win
