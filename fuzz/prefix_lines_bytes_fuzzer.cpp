// Checks the quoting of Linux texts against the reference model on
// arbitrary bytes: the first byte picks the prefix length (1 to 8 bytes),
// the next bytes are the prefix, the rest is the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/quoting_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t prefixLength = std::min<std::size_t>(1 + data[0] % 8, bytes.size());
  if (const std::optional<std::string> broken =
          BrokenQuotingProperty(bytes.substr(prefixLength), bytes.substr(0, prefixLength))) {
    std::fprintf(stderr, "%s\n", broken->c_str());
    std::abort();
  }
  return 0;
}
