#include "linux/wayland/offered_types.h"

#include <algorithm>

#include "linux/password_manager_hint.h"

namespace clipquote::wayland {

std::optional<std::string> BestTextType(const std::vector<std::string>& offered) {
  for (const std::string_view type : kTextTypes) {
    if (std::ranges::find(offered, type) != offered.end()) {
      return std::string(type);
    }
  }
  return std::nullopt;
}

bool MarkedSecret(const std::vector<std::string>& offered) {
  return std::ranges::find(offered, kPasswordManagerHintType) != offered.end();
}

}  // namespace clipquote::wayland
