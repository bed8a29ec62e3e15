// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes away.
#pragma once

#include <string>

class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;

  const std::string &path() const { return path_; }
  // path()/name
  std::string File(const std::string &name) const;
  // Writes bytes to path()/name and gives its path.
  std::string Write(const std::string &name, const std::string &bytes) const;
  // The bytes of path()/name ("" when it cannot be read).
  std::string Read(const std::string &name) const;

private:
  std::string path_;
};
