// The body of a PDF file: numbered objects written one after another through
// a sink, their offsets kept for the cross-reference table that ends the
// file. Object numbers are handed out before their objects are written, so
// that an object can name one that comes later.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win::pdfwriter {

// Takes the file's bytes in order; false when they cannot be written.
using Sink = std::function<bool(std::string_view bytes)>;

class ObjectFile {
public:
  // Writes the header at once.
  explicit ObjectFile(Sink sink);

  // A new object number, not yet written.
  int reserve();
  // Writes object number n with body (a dictionary, an array...).
  void write(int n, std::string_view body);
  // Writes a stream object: dictionary entries (without << >> and without
  // /Length, which this adds) and its data as it is to be stored.
  void writeStream(int n, std::string_view entries, std::string_view data);
  // The cross-reference table and the trailer, with /Root and /Info. Every
  // reserved object must have been written.
  void finish(int root, int info, std::string_view id);

  // False once any write failed, or the objects do not add up; sticky.
  bool ok() const { return ok_; }
  std::uint64_t size() const { return offset_; }

private:
  void put(std::string_view bytes);
  void begin(int n);

  Sink sink_;
  bool ok_ = true;
  std::uint64_t offset_ = 0;
  std::vector<std::uint64_t> offsets_; // by object number - 1; 0 until written
  std::string scratch_;
};

// "n 0 R": a reference to object n.
void AppendRef(std::string &out, int n);
// A PDF string of text: literal for printable ASCII, else UTF-16BE in hex
// with its byte-order mark.
std::string TextString(std::string_view utf8);
// A name without its slash, with what a name cannot hold written as #xx.
std::string NameText(std::string_view name);

} // namespace win::pdfwriter
