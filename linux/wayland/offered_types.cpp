/*
 * Chooses among the types an owner offers. BestTextType walks kTextTypes rather than the offered
 * list, so an owner offering STRING and then UTF8_STRING is read as UTF8_STRING.
 */
#include "linux/wayland/offered_types.h"

#include <algorithm>

#include "linux/password_manager_hint.h"

namespace clipquote::wayland {

std::optional<std::string> BestTextType(const std::vector<std::string>& offered) {
  const auto isOffered = [&](std::string_view type) { return std::ranges::find(offered, type) != offered.end(); };
  const auto best = std::ranges::find_if(kTextTypes, isOffered);
  if (best == std::ranges::end(kTextTypes)) {
    return std::nullopt;
  }
  return std::string(*best);
}

bool MarkedSecret(const std::vector<std::string>& offered) {
  return std::ranges::find(offered, kPasswordManagerHintType) != offered.end();
}

}  // namespace clipquote::wayland
