// The text of an initialization file, kept line by line so that a change
// leaves every other line (comments, blank lines, other sections) as it was.
// Section and key names match without regard to case; values keep their
// bytes, without the blanks around '=' and at the line's ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win::kernel {

class ProfileText {
public:
  explicit ProfileText(std::string_view text);

  // The value of the first such key in the first such section.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

  // Each gives true when the text changed.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

  std::string Text() const;

private:
  struct Line {
    std::string text; // without its line end
    std::string end;  // "\n", "\r\n", "\r", or "" for a last line without one
  };
  enum class Kind { Other, Blank, Comment, Section, Key };
  struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;  // section or key
    std::string_view value; // key lines
    std::size_t valueStart = 0;
  };
  // Where a section's lines are: [header, end).
  struct Range {
    std::size_t header;
    std::size_t end;
  };

  static Parsed Parse(std::string_view text);
  std::vector<Range> SectionRanges(std::string_view section) const;
  std::string LineEnd() const;
  void EndLastLine();

  std::vector<Line> lines_;
  bool byteOrderMark_ = false;
};

} // namespace win::kernel
