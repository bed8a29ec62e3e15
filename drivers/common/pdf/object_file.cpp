// Objects, the cross-reference table and the trailer.
#include "drivers/common/pdf/object_file.h"

#include "drivers/common/pdf/number_text.h"
#include "drivers/common/pdf/unicode_text.h"

namespace win::pdfwriter {
namespace {

// Ten digits, as the cross-reference table wants them.
void AppendPadded(std::string &out, std::uint64_t value) {
  // Filled from the right, so 1234 becomes "0000001234"; digits above the tenth would be dropped.
  char digits[10];
  for (int i = 9; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(digits, 10);
}

} // namespace

// The header also moves offset_ past zero, to 15, so that no object can start at offset 0, the
// mark in offsets_ for one not yet written.
ObjectFile::ObjectFile(Sink sink) : sink_(std::move(sink)) {
  // The second line's high bytes tell transfer programs that the file is binary.
  put("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
}

// After the first failure nothing more reaches the sink, so callers need not check between calls;
// offset_ counts only accepted bytes.
void ObjectFile::put(std::string_view bytes) {
  if (!ok_) {
    return;
  }
  if (!sink_(bytes)) {
    ok_ = false;
    return;
  }
  offset_ += bytes.size();
}

int ObjectFile::reserve() {
  // Numbers start at 1, since entry 0 of the table is the head of the free list.
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size());
}

void ObjectFile::begin(int n) {
  if (n < 1 || n > static_cast<int>(offsets_.size()) || offsets_[n - 1] != 0) {
    ok_ = false; // a number never handed out, or written twice
    return;
  }
  // Taken before the object's first byte goes out: the table must point at its number.
  offsets_[n - 1] = offset_;
  scratch_.clear();
  AppendInt(scratch_, n);
  scratch_ += " 0 obj\n";
  put(scratch_);
}

void ObjectFile::write(int n, std::string_view body) {
  begin(n);
  put(body);
  put("\nendobj\n");
}

void ObjectFile::writeStream(int n, std::string_view entries, std::string_view data) {
  begin(n);
  scratch_.assign("<<");
  scratch_ += entries;
  scratch_ += " /Length ";
  AppendInt(scratch_, static_cast<std::int64_t>(data.size()));
  scratch_ += ">>\nstream\n";
  put(scratch_);
  put(data);
  // /Length counts data alone, not the newline put before endstream.
  put("\nendstream\nendobj\n");
}

void ObjectFile::finish(int root, int info, std::string_view id) {
  for (std::uint64_t offset : offsets_) {
    if (offset == 0) {
      ok_ = false; // a reserved object never written
    }
  }
  // startxref needs the place of the word xref, so the offset is kept before the table is put.
  const std::uint64_t table = offset_;
  std::string out = "xref\n0 ";
  // One more than the objects, for entry 0: two objects give "0 3".
  AppendInt(out, static_cast<std::int64_t>(offsets_.size() + 1));
  out += "\n0000000000 65535 f\r\n";
  for (std::uint64_t offset : offsets_) {
    AppendPadded(out, offset);
    // Readers seek by entry number, so each entry must be exactly 20 bytes, the two of its line
    // end included.
    out += " 00000 n\r\n";
  }
  out += "trailer\n<</Size ";
  AppendInt(out, static_cast<std::int64_t>(offsets_.size() + 1));
  out += " /Root ";
  AppendRef(out, root);
  out += " /Info ";
  AppendRef(out, info);
  out += " /ID [<";
  AppendHexBytes(out, id);
  out += "> <";
  AppendHexBytes(out, id);
  out += ">]>>\nstartxref\n";
  AppendInt(out, static_cast<std::int64_t>(table));
  out += "\n%%EOF\n";
  put(out);
}

void AppendRef(std::string &out, int n) {
  AppendInt(out, n);
  out += " 0 R";
}

// One byte outside 0x20 to 0x7E turns the whole string to hex: "é" gives <FEFF00E9>, while an
// empty text gives ().
std::string TextString(std::string_view utf8) {
  bool ascii = true;
  for (unsigned char c : utf8) {
    ascii = ascii && c >= 0x20 && c < 0x7F;
  }
  std::string out;
  if (ascii) {
    out.push_back('(');
    for (char c : utf8) {
      if (c == '(' || c == ')' || c == '\\') {
        out.push_back('\\');
      }
      out.push_back(c);
    }
    out.push_back(')');
    return out;
  }
  out = "<FEFF";
  AppendUtf16Hex(out, utf8);
  out.push_back('>');
  return out;
}

std::string NameText(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    const bool regular = c > 0x20 && c < 0x7F && c != '#' && c != '/' && c != '(' && c != ')' &&
                         c != '<' && c != '>' && c != '[' && c != ']' && c != '{' && c != '}' &&
                         c != '%';
    if (regular) {
      out.push_back(name[i]);
    } else {
      // Escaped byte by byte: "A B" gives "A#20B", and a two-byte UTF-8 character gives two
      // escapes.
      out.push_back('#');
      AppendHexBytes(out, name.substr(i, 1));
    }
  }
  return out;
}

} // namespace win::pdfwriter
