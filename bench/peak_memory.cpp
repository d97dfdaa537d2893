// peak_memory BYTES LINE_LENGTH PREFIX_LENGTH: quotes one sample text, for
// measuring peak heap use from outside (heaptrack). Prints the input and
// output sizes in bytes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/sample_text.h"
#include "quoting/quoting.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: peak_memory BYTES LINE_LENGTH PREFIX_LENGTH\n", stderr);
    return 2;
  }
  const std::u16string text = SampleText(std::strtoull(argv[1], nullptr, 10), std::strtoull(argv[2], nullptr, 10));
  const std::u16string prefix =
      std::strtoul(argv[3], nullptr, 10) == 1 ? std::u16string(u">") : std::u16string(kLongPrefix);
  const std::u16string quoted = quoting::PrefixLines(text, prefix);
  std::printf("input %zu output %zu\n", text.size() * sizeof(char16_t), quoted.size() * sizeof(char16_t));
  return 0;
}
