#pragma once

// What the quoting fuzz targets share: how an input becomes a prefix and
// units, and the check of quoting's properties on them (it aborts, naming
// the property, when one does not hold).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/quoting_properties.h"

struct FuzzInput {
  std::u16string prefix;
  std::u16string rest;
};

// The first byte picks the prefix length (1 to 8 units, ">" when the input
// has none); the next units are the prefix, the ones after it the rest.
inline FuzzInput SplitInput(const std::uint8_t* data, std::size_t size) {
  std::u16string units(size < 1 ? 0 : (size - 1) / 2, u'\0');
  if (!units.empty()) {
    std::memcpy(units.data(), data + 1, units.size() * sizeof(char16_t));
  }
  const std::size_t prefixLength = size < 1 ? 0 : std::min<std::size_t>(1 + data[0] % 8, units.size());
  if (prefixLength == 0) {
    return {std::u16string(u">"), std::u16string()};
  }
  return {units.substr(0, prefixLength), units.substr(prefixLength)};
}

inline void CheckQuoting(std::u16string_view text, std::u16string_view prefix) {
  if (const std::optional<std::string> broken = BrokenQuotingProperty(text, prefix)) {
    std::fprintf(stderr, "%s\n", broken->c_str());
    std::abort();
  }
}
