// Checks PrefixLines against the reference model, and WriteUnquoted as its
// inverse, on arbitrary UTF-16 units. The first byte's low three bits pick the
// prefix length; with its top bit set, the text is repeated until it is long
// enough to fill many rounds of the line break counter (texts such as CR LF
// repeated a few hundred thousand times, which no short input reaches). The
// next units are the prefix, the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "quoting/quoting.h"
#include "tests/support/reference_model.h"

namespace {

constexpr std::uint8_t kRepeatFlag = 0x80;
constexpr std::size_t kRepeatedLength = 600000;

std::u16string Repeated(const std::u16string& unit) {
  std::u16string text;
  if (unit.empty()) {
    return text;
  }
  text.reserve(kRepeatedLength + unit.size());
  while (text.size() < kRepeatedLength) {
    text += unit;
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  std::u16string units((size - 1) / 2, u'\0');
  if (!units.empty()) {
    std::memcpy(units.data(), data + 1, units.size() * sizeof(char16_t));
  }
  const std::size_t prefixLength = std::min<std::size_t>(1 + (data[0] & 7U), units.size());
  const std::u16string prefix = prefixLength == 0 ? std::u16string(u">") : units.substr(0, prefixLength);
  const std::u16string text =
      (data[0] & kRepeatFlag) != 0 ? Repeated(units.substr(prefixLength)) : units.substr(prefixLength);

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
