// KERNEL: memory handles, files, profile files, resources, modules, strings.
#pragma once

#include "platform/types.h"

namespace win {

// Errors. Every failure inside the layer goes through one recorder, which
// sets the last error (an errno value) and keeps the failure's text. Its
// line on stderr, naming the function that failed, is a diagnostic: written
// only once ShowDiagnostics is on, or with KORVANEL_DEBUG=1 in the
// environment. Messages for the user that have no window (a box shown
// without a display) are always written.
DWORD GetLastError();
// Also forgets the texts of the failures recorded so far.
void SetLastError(DWORD code);
// Why what failed since the last SetLastError failed, for the user: the
// last failure's text and, after ": ", the first one's when it differs (the
// outcome, then its cause: "cannot load the printer driver X: X: cannot open
// shared object file"). Empty when nothing failed since. At most size bytes
// with the NUL; returns the length.
int GetFailureText(LPSTR out, int size);
void ShowDiagnostics(BOOL show);

// Global memory. A moveable block may move between locks; a stale handle is
// refused (0 or FALSE). A block freed or reallocated while it is locked keeps
// the memory that the lock gave out until the matching unlock (unlocks pair
// with locks last-in first-out), so a pointer from a lock stays valid until
// its unlock: a long reader (a print pass) sees a stable snapshot while the
// handle moves on to the new memory, or is gone. Handles fit 16 bits, and a
// freed value is not handed out again soon. GlobalUnlock gives TRUE while
// the block is still locked, FALSE once it is not (or for a bad handle).
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
DWORD GlobalSize(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem); // 0 on success, the handle on failure

// Local memory: the same rules, its own handle table.
HLOCAL LocalAlloc(UINT flags, UINT bytes);
HLOCAL LocalReAlloc(HLOCAL mem, UINT bytes, UINT flags);
LPVOID LocalLock(HLOCAL mem);
BOOL LocalUnlock(HLOCAL mem);
UINT LocalSize(HLOCAL mem);
HLOCAL LocalFree(HLOCAL mem);

// Files. A path is used byte for byte: '\' is an ordinary character of a
// file name, as on every Linux file system. Only regular files open: a
// directory, a FIFO or a device is refused, since reading one could block or
// never end.
HFILE _lopen(LPCSTR path, int mode);
UINT _lread(HFILE file, LPVOID buffer, UINT count); // (UINT)-1 on error
UINT _lwrite(HFILE file, const void *buffer, UINT count);
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file); // 0 on success, HFILE_ERROR on failure
// Length of an open file: -1 on error, and for 4 GiB or more.
LONG _filelength(HFILE file);

// Profile files. A bare private profile name lives in the program's
// configuration folder; the system profile is system.ini there. A private
// profile's name is the program's own: '\' in it separates as '/' does. Names match
// without regard to case. A write replaces the file atomically and keeps
// every other line; a value holding a line break is refused. A NULL key
// deletes the section, a NULL value the key; reading with a NULL section or
// key lists the section or key names, each ended by NUL, with one more NUL.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR out, int size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int def);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file);
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR out, int size,
                            LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// Resources of an instance: found by name without regard to case, or by
// number (MAKEINTRESOURCE).
HRSRC FindResource(HINSTANCE inst, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE inst, HRSRC res);
LPVOID LockResource(HGLOBAL res);
BOOL FreeResource(HGLOBAL res);
DWORD SizeofResource(HINSTANCE inst, HRSRC res);
int LoadString(HINSTANCE inst, UINT id, LPSTR out, int size);

// The command line, as the process received it: argv[0] first, then a null.
// WinMain's lpCmdLine is empty, since a line joined by spaces would lose the
// bounds of an argument that holds one. The vector and its strings are the
// caller's to reorder and change (getopt_long does) until the next call,
// which hands out a fresh copy.
LPSTR *GetCommandArgs(int *count);

// Standard input as a file to read: a pipe or a terminal too, which _lopen
// refuses. It has no length: read until _lread gives 0. A termination signal
// ends a read of it ((UINT)-1, last error EINTR), also one that came before.
// HFILE_ERROR when the process has none.
HFILE OpenStandardInput();

// Modules. The path is used byte for byte.
HMODULE LoadLibrary(LPCSTR path); // 0 when it cannot be loaded
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
void FreeLibrary(HMODULE module);
UINT GetSystemDirectory(LPSTR out, UINT size); // the drivers' folder; 0 if it does not fit

// Strings (8-bit, the layer's character set is UTF-8).
int lstrlen(LPCSTR s);
LPSTR lstrcpy(LPSTR dst, LPCSTR src);
LPSTR lstrcat(LPSTR dst, LPCSTR src);
// The same, into a buffer of size bytes (the NUL among them; for lstrcatn,
// the whole buffer that dst starts). What does not fit is left out, at a
// whole UTF-8 character. Both return dst.
LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int size);
LPSTR lstrcatn(LPSTR dst, LPCSTR src, int size);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
// %s %c %d %i %u %x %X %ld %li %lu %lx and %%, with width and '-' '0'.
// Writes at most 1024 bytes with the NUL; returns the length written.
int wsprintf(LPSTR out, LPCSTR format, ...);
// wsprintf into a buffer of size bytes, cut as lstrcpyn cuts.
int wnsprintf(LPSTR out, int size, LPCSTR format, ...);
// text as a line of stderr shows it, as `ls -b` shows a name: control
// characters (C0, DEL, C1), bytes that are no UTF-8 and '\' become C escapes
// (\n, \t, \\, \033), so that no name can move the cursor, end the line or
// pose as another. Into size bytes with the NUL (an escape is never cut);
// returns the length. ESCAPED_BYTES_PER_BYTE bytes for each byte of text
// always suffice.
constexpr int ESCAPED_BYTES_PER_BYTE = 4;
int EscapeControlChars(LPSTR out, LPCSTR text, int size);

} // namespace win
