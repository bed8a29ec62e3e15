// Reading and editing initialization-file text.
#include "platform/kernel/profile_text.h"

#include "platform/kernel/strings.h"

namespace win::kernel {
namespace {

// Splits the text into lines that each keep their own line end, and joins them again in Text, so
// text that was not edited comes back byte for byte. No parsed state is stored: each lookup or
// edit has Parse classify the lines afresh and, where a section is named, has SectionRanges turn
// the name into ranges of line indexes. Those indexes hold only until lines are inserted or
// erased. Lookups and Set use the first section of a name, while the deletions go through all of
// them.
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos)
    return {};
  std::size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

} // namespace

ProfileText::ProfileText(std::string_view text) {
  // Left in place, the mark would stand before the '[' of a header on the first line, and that
  // section would not be found.
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
    byteOrderMark_ = true;
  }
  // CR LF, LF or a lone CR ends a line: files edited elsewhere use each.
  while (!text.empty()) {
    // Without a line end the rest of the text is the last line, with an empty end. A final line
    // end adds no empty line after it.
    std::size_t at = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, at);
    std::size_t endLength = 0;
    if (at != std::string_view::npos)
      endLength = text.substr(at).starts_with("\r\n") ? 2 : 1;
    std::string end(text.substr(line.size(), endLength));
    lines_.push_back(Line{std::string(line), end});
    text.remove_prefix(line.size() + endLength);
  }
}

// The views in the result point into text, so they are good only while that line is unchanged.
// valueStart counts from the untrimmed start: "  Port = COM1" gives the name "Port", the value
// "COM1" and valueStart 9.
ProfileText::Parsed ProfileText::Parse(std::string_view text) {
  Parsed p;
  std::string_view t = Trim(text);
  if (t.empty()) {
    p.kind = Kind::Blank;
  } else if (t.front() == ';') {
    p.kind = Kind::Comment;
  } else if (t.front() == '[') {
    p.kind = Kind::Section;
    t.remove_prefix(1);
    // With no ']' the whole rest of the line is the name; text after a ']' is ignored.
    p.name = Trim(t.substr(0, t.find(']')));
  } else if (std::size_t eq = text.find('='); eq != std::string_view::npos) {
    p.kind = Kind::Key;
    p.name = Trim(text.substr(0, eq));
    std::size_t start = text.find_first_not_of(kBlanks, eq + 1);
    p.valueStart = start == std::string_view::npos ? text.size() : start;
    p.value = Trim(text.substr(p.valueStart));
  }
  return p;
}

std::vector<ProfileText::Range> ProfileText::SectionRanges(std::string_view section) const {
  std::vector<Range> ranges;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Parsed p = Parse(lines_[i].text);
    if (p.kind != Kind::Section)
      continue;
    // An end equal to lines_.size() marks a range still open; the next header of whatever name
    // closes it. For "[a]", "x=1", "[b]", "[A]" the section "a" has the ranges [0, 2) and [3, 4).
    if (!ranges.empty() && ranges.back().end == lines_.size())
      ranges.back().end = i;
    if (EqualNoCase(p.name, section))
      ranges.push_back(Range{i, lines_.size()});
  }
  return ranges;
}

// A key missing from the first section is not looked for in later ones of that name. A key with
// nothing after '=' gives an empty string, not nullopt.
std::optional<std::string> ProfileText::Find(std::string_view section, std::string_view key) const {
  std::vector<Range> ranges = SectionRanges(section);
  if (ranges.empty())
    return std::nullopt;
  for (std::size_t i = ranges.front().header + 1; i < ranges.front().end; ++i) {
    Parsed p = Parse(lines_[i].text);
    if (p.kind == Kind::Key && EqualNoCase(p.name, key))
      return std::string(p.value);
  }
  return std::nullopt;
}

std::vector<std::string> ProfileText::Sections() const {
  std::vector<std::string> names;
  for (const Line &line : lines_) {
    Parsed p = Parse(line.text);
    if (p.kind != Kind::Section)
      continue;
    bool seen = false;
    for (const std::string &n : names)
      seen = seen || EqualNoCase(n, p.name);
    if (!seen)
      names.emplace_back(p.name);
  }
  return names;
}

// Unlike Sections, this keeps duplicates: a key written twice is listed twice.
std::vector<std::string> ProfileText::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  std::vector<Range> ranges = SectionRanges(section);
  if (ranges.empty())
    return keys;
  for (std::size_t i = ranges.front().header + 1; i < ranges.front().end; ++i) {
    Parsed p = Parse(lines_[i].text);
    if (p.kind == Kind::Key)
      keys.emplace_back(p.name);
  }
  return keys;
}

std::string ProfileText::LineEnd() const {
  for (const Line &line : lines_)
    if (!line.end.empty())
      return line.end;
  return "\n";
}

// Without this, a line appended after an unended last line would run on from it in Text.
void ProfileText::EndLastLine() {
  if (!lines_.empty() && lines_.back().end.empty())
    lines_.back().end = LineEnd();
}

bool ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string end = LineEnd();
  std::vector<Range> ranges = SectionRanges(section);
  if (ranges.empty()) {
    EndLastLine();
    // A blank line sets the new section apart: adding k=v in [y] to "[x]\na=1" gives
    // "[x]\na=1\n\n[y]\nk=v\n".
    if (!lines_.empty() && Parse(lines_.back().text).kind != Kind::Blank)
      lines_.push_back(Line{"", end});
    lines_.push_back(Line{std::string("[").append(section).append("]"), end});
    lines_.push_back(Line{std::string(key) + "=" + std::string(value), end});
    return true;
  }
  const Range &range = ranges.front();
  // A new key goes right below this line, ahead of the section's closing blanks and comments; with
  // no keys yet, it goes directly under the header.
  std::size_t after = range.header; // the last key line of the section
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    Parsed p = Parse(lines_[i].text);
    if (p.kind != Kind::Key)
      continue;
    if (EqualNoCase(p.name, key)) {
      // In place: the key as it is spelt, and the blanks after '='.
      std::string text = lines_[i].text.substr(0, p.valueStart) + std::string(value);
      // Blanks after the old value are dropped, so setting "1" over "a=1 " still counts as a
      // change.
      if (text == lines_[i].text)
        return false;
      lines_[i].text = std::move(text);
      return true;
    }
    after = i;
  }
  if (lines_[after].end.empty())
    lines_[after].end = end;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after + 1),
                Line{std::string(key) + "=" + std::string(value), end});
  return true;
}

// Every duplicate goes, in every section of the name; were only the first erased, Find could then
// return the next one.
bool ProfileText::DeleteKey(std::string_view section, std::string_view key) {
  bool changed = false;
  std::vector<Range> ranges = SectionRanges(section);
  // From the last range back, so that earlier indexes stay good.
  for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) {
    for (std::size_t i = r->end; i-- > r->header + 1;) {
      Parsed p = Parse(lines_[i].text);
      if (p.kind == Kind::Key && EqualNoCase(p.name, key)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
  return changed;
}

bool ProfileText::DeleteSection(std::string_view section) {
  std::vector<Range> ranges = SectionRanges(section);
  for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) {
    // Blank lines and comments at its end most likely introduce what
    // follows: they stay.
    std::size_t end = r->end;
    // For "[a]", "x=1", "; note", "[b]", deleting "a" erases the first two lines and keeps the
    // note.
    while (end > r->header + 1) {
      Kind kind = Parse(lines_[end - 1].text).kind;
      if (kind != Kind::Blank && kind != Kind::Comment)
        break;
      --end;
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(r->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(end));
  }
  // Each range loses at least its header, so having found one means the text changed.
  return !ranges.empty();
}

std::string ProfileText::Text() const {
  std::string text(byteOrderMark_ ? kByteOrderMark : "");
  for (const Line &line : lines_) {
    text += line.text;
    text += line.end;
  }
  return text;
}

} // namespace win::kernel
