// The same check on long texts made of one short pattern repeated, such as
// CR LF a few hundred thousand times: far more line breaks than the break
// counter's 16-bit lanes hold in one round, which no short input reaches.
// The first byte picks the prefix length; the next units are the prefix, up
// to 64 more the pattern.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/quoting_check.h"

namespace {

// Enough for more than 32,768 breaks in one lane when every other unit ends
// a CR LF pair.
constexpr std::size_t kTextLength = 300000;
constexpr std::size_t kMaxPattern = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const FuzzInput input = SplitInput(data, size);
  const std::u16string pattern = input.rest.substr(0, kMaxPattern);
  if (pattern.empty()) {
    return 0;
  }
  std::u16string text;
  text.reserve(kTextLength + pattern.size());
  while (text.size() < kTextLength) {
    text += pattern;
  }
  CheckQuoting(text, input.prefix);
  return 0;
}
