/*
 * Matches the type names a clipboard's owner offers, by exact comparison, to choose how its text
 * is read, what it is served as again, and whether it is a secret.
 */
#include "linux/wayland/offered_types.h"

#include <algorithm>
#include <iterator>

#include "linux/password_manager_hint.h"

namespace clipquote::wayland {

std::optional<std::string> BestTextType(const std::vector<std::string>& offered) {
  const auto isOffered = [&](std::string_view type) { return std::ranges::find(offered, type) != offered.end(); };
  // Walks kTextTypes rather than `offered`, so the ranking there beats the owner's order:
  // {"STRING", "text/plain"} gives "text/plain".
  const auto best = std::ranges::find_if(kTextTypes, isOffered);
  if (best == std::ranges::end(kTextTypes)) {
    return std::nullopt;
  }
  return std::string(*best);
}

std::vector<std::string> TextTypesOffered(const std::vector<std::string>& offered) {
  std::vector<std::string> text;
  std::ranges::copy_if(offered, std::back_inserter(text), [](const std::string& type) {
    return std::ranges::find(kTextTypes, type) != std::ranges::end(kTextTypes);
  });
  return text;
}

bool MarkedSecret(const std::vector<std::string>& offered) {
  return std::ranges::find(offered, kPasswordManagerHintType) != offered.end();
}

}  // namespace clipquote::wayland
