#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clipquote::wayland {

// The types that name a text, best first: those a press reads a text as,
// and those it serves the quoted text as. The bytes are kept whatever the
// type says of their encoding; a type that says UTF-8 is the one an owner
// most likely keeps them in.
inline constexpr std::array<std::string_view, 5> kTextTypes{"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                                            "STRING", "TEXT"};

// The type to read the clipboard's text as, of those its owner offers: the first offered of those that name a
// text, best first; nothing for a clipboard without text (an image).
std::optional<std::string> BestTextType(const std::vector<std::string>& offered);

// The types of `offered` that name a text, in the owner's order: those the
// text it gave is served as again when it is given back.
std::vector<std::string> TextTypesOffered(const std::vector<std::string>& offered);

// Whether the owner marks the text as a password manager's secret.
bool MarkedSecret(const std::vector<std::string>& offered);

}  // namespace clipquote::wayland
