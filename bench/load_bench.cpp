// Load speed: LoadTextFile on a generated 100 MB text, against a plain
// read() of the same file into one buffer. Both run warm (the file is in the
// page cache) and the best of several runs counts.
// Usage: load_bench WORK_FOLDER. Prints "load_mb_per_s N" and
// "load_vs_plain_read N" (MB are 10^6 bytes).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "text/textstore.h"

namespace {

constexpr std::size_t kFileBytes = 100'000'000;
constexpr int kRuns = 7;

// Lines of words of varying length, mostly LF, some CR LF, now and then a
// tab or a form feed: what text files hold.
void WriteText(const std::string &path) {
  std::string text;
  text.reserve(kFileBytes);
  unsigned seed = 12345;
  while (text.size() < kFileBytes) {
    seed = seed * 1103515245u + 12345u;
    int words = 4 + static_cast<int>((seed >> 16) % 10);
    for (int w = 0; w < words; ++w) {
      seed = seed * 1103515245u + 12345u;
      int letters = 1 + static_cast<int>((seed >> 16) % 9);
      for (int l = 0; l < letters; ++l)
        text += static_cast<char>('a' + (seed >> (l + 8)) % 26);
      text += (seed & 0x300) == 0x300 ? '\t' : ' ';
    }
    text += (seed & 0x7000) == 0 ? "\r\n" : (seed & 0xFF000) == 0x1000 ? "\f\n" : "\n";
  }
  text.resize(kFileBytes);
  std::ofstream(path, std::ios::binary) << text;
}

template <typename F> double BestSeconds(F run) {
  double best = 1e30;
  for (int i = 0; i < kRuns; ++i) {
    auto start = std::chrono::steady_clock::now();
    run();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

bool PlainRead(const std::string &path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0)
    return false;
  auto buffer = std::make_unique_for_overwrite<char[]>(kFileBytes);
  std::size_t done = 0;
  while (done < kFileBytes) {
    ssize_t n = ::read(fd, buffer.get() + done, kFileBytes - done);
    if (n <= 0)
      break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return done == kFileBytes && buffer[0] != 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: load_bench WORK_FOLDER\n");
    return 2;
  }
  std::string path = std::string(argv[1]) + "/load_bench.txt";
  WriteText(path);

  bool ok = true;
  auto load = [&] {
    HGLOBAL store = LoadTextFile(path.c_str());
    ok = ok && store != 0 && GlobalSize(store) == kFileBytes + 1;
    GlobalFree(store);
  };
  auto plain = [&] { ok = PlainRead(path) && ok; };
  load(); // warms the page cache
  double loadSeconds = BestSeconds(load);
  double plainSeconds = BestSeconds(plain);
  std::remove(path.c_str());
  if (!ok) {
    std::fprintf(stderr, "load_bench: the file did not load\n");
    return 1;
  }
  std::printf("load_mb_per_s %.0f\n", kFileBytes / 1e6 / loadSeconds);
  std::printf("load_vs_plain_read %.2f\n", plainSeconds / loadSeconds);
  return 0;
}
