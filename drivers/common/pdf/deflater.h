// Flate compression of a page, a font or a map, with libdeflate or zlib.
// libdeflate is the writer's choice: on the print benchmark's pages, at
// level 6, it takes 70 to 75 % of zlib's time for a file 2.5 % larger; level 1
// would be quicker still, but its files are 70 % larger, and on worker
// threads the compression is off the job's path anyway. One Deflater per
// thread.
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
