// Checks PrefixLines against the reference model, and WriteUnquoted as its
// inverse, on arbitrary UTF-16 units: the first byte picks the prefix length,
// the next units are the prefix, the rest is the text.
#include <cstddef>
#include <cstdint>

#include "fuzz/quoting_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const FuzzInput input = SplitInput(data, size);
  CheckQuoting(input.rest, input.prefix);
  return 0;
}
