#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clipquote::wayland {

// The types the Wayland clipboard's owner offers, as wl-paste lists them:
// one a line.
std::vector<std::string> OfferedTypes(std::string_view listing);

// The type to read the text as: the first offered of those that name a
// text, best first; nothing for a clipboard without text (an image).
std::optional<std::string> BestTextType(const std::vector<std::string>& offered);

// Whether the owner marks the text as a password manager's secret.
bool MarkedSecret(const std::vector<std::string>& offered);

}  // namespace clipquote::wayland
