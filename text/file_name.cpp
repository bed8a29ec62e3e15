#include "text/file_name.h"

#include <cstring>

LPCSTR FileBaseName(LPCSTR path) {
  LPCSTR lpSlash = std::strrchr(path, '/');
  return lpSlash != nullptr ? lpSlash + 1 : path;
}
