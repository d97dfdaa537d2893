// write_sample BYTES LINE_LENGTH FILE: writes the benchmarks' sample text, in
// UTF-8, to FILE: the same characters the in-process benchmarks quote, for
// timing other tools on them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/sample_text.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: write_sample BYTES LINE_LENGTH FILE\n", stderr);
    return 2;
  }
  const std::u16string text = SampleText(std::strtoull(argv[1], nullptr, 10), std::strtoull(argv[2], nullptr, 10));
  std::string bytes(text.begin(), text.end());  // the sample is ASCII
  std::FILE* file = std::fopen(argv[3], "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
    std::perror(argv[3]);
    return 1;
  }
  return 0;
}
