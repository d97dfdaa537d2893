// Checks PrefixLines against the reference model, and WriteUnquoted as its
// inverse, on arbitrary UTF-16 units. The first byte picks the prefix length;
// the next units are the prefix, the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "quoting/quoting.h"
#include "tests/quoting/reference_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  std::u16string units((size - 1) / 2, u'\0');
  if (!units.empty()) {
    std::memcpy(units.data(), data + 1, units.size() * sizeof(char16_t));
  }
  const std::size_t prefixLength = std::min<std::size_t>(1 + data[0] % 8, units.size());
  const std::u16string prefix = prefixLength == 0 ? std::u16string(u">") : units.substr(0, prefixLength);
  const std::u16string text = units.substr(prefixLength);

  const std::u16string quoted = quoting::PrefixLines(text, prefix);
  if (quoted != ReferencePrefixLines(text, prefix)) {
    std::abort();
  }
  std::vector<char16_t> original(quoted.size());
  const std::size_t length = quoting::WriteUnquoted(quoted, prefix, original.data());
  if (std::u16string_view(original.data(), length) != text) {
    std::abort();
  }
  return 0;
}
