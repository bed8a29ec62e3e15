// libdeflate and zlib behind one call.
#include "drivers/common/pdf/deflater.h"

#include <libdeflate.h>
#include <zlib.h>

namespace win::pdfwriter {

Deflater::Deflater(Codec codec, int level) : codec_(codec), level_(level) {
  if (codec_ == Codec::Libdeflate) {
    compressor_ = libdeflate_alloc_compressor(level_);
    if (!compressor_) {
      codec_ = Codec::Zlib; // out of memory, or a level it does not know
    }
  }
}

Deflater::~Deflater() {
  if (compressor_) {
    libdeflate_free_compressor(compressor_);
  }
}

void Deflater::compress(std::string_view in, std::string &out) {
  if (codec_ == Codec::Libdeflate) {
    out.resize(libdeflate_zlib_compress_bound(compressor_, in.size()));
    const std::size_t n =
        libdeflate_zlib_compress(compressor_, in.data(), in.size(), out.data(), out.size());
    out.resize(n); // never 0: the buffer is as large as the bound
    return;
  }
  uLongf n = compressBound(static_cast<uLong>(in.size()));
  out.resize(n);
  compress2(reinterpret_cast<Bytef *>(out.data()), &n, reinterpret_cast<const Bytef *>(in.data()),
            static_cast<uLong>(in.size()), level_);
  out.resize(n);
}

} // namespace win::pdfwriter
