// Flate compression of a page, a font or a map, with libdeflate (the
// writer's choice: it packs a text page about three times as fast as zlib
// at the same level) or zlib. One Deflater per thread.
#pragma once

#include <string>
#include <string_view>

struct libdeflate_compressor;

namespace win::pdfwriter {

enum class Codec { Libdeflate, Zlib };

class Deflater {
public:
  explicit Deflater(Codec codec = Codec::Libdeflate, int level = kDefaultLevel);
  ~Deflater();
  Deflater(const Deflater &) = delete;
  Deflater &operator=(const Deflater &) = delete;

  // out becomes the zlib stream of in (what /FlateDecode reads).
  void compress(std::string_view in, std::string &out);

  static constexpr int kDefaultLevel = 6;

private:
  Codec codec_;
  int level_;
  libdeflate_compressor *compressor_ = nullptr;
};

} // namespace win::pdfwriter
