#pragma once

#include <cstdint>
#include <optional>

namespace desktop {

// What is left of a bound of `boundMs` once `spentMs` have gone; nothing
// when it is spent. What happens just after the bound's last check can come
// after its end: the difference would then wrap to a bound of about 49 days.
constexpr std::optional<std::uint32_t> TimeLeft(std::uint64_t spentMs, std::uint32_t boundMs) noexcept {
  if (spentMs >= boundMs) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(boundMs - spentMs);
}

}  // namespace desktop
