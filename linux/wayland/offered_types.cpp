#include "linux/wayland/offered_types.h"

#include <algorithm>
#include <array>

#include "linux/password_manager_hint.h"

namespace clipquote::wayland {

std::vector<std::string> OfferedTypes(std::string_view listing) {
  std::vector<std::string> types;
  while (!listing.empty()) {
    const std::size_t end = std::min(listing.find('\n'), listing.size());
    if (end > 0) {
      types.emplace_back(listing.substr(0, end));
    }
    listing.remove_prefix(std::min(end + 1, listing.size()));
  }
  return types;
}

std::optional<std::string> BestTextType(const std::vector<std::string>& offered) {
  // The bytes are kept whatever the type says of their encoding; a type
  // that says UTF-8 is the one its owner most likely keeps them in.
  static constexpr std::array<std::string_view, 5> kTextTypes{
      "text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "STRING", "TEXT"};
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
