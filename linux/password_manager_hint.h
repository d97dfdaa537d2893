#pragma once

#include <string_view>

namespace clipquote {

// The clipboard type with which password managers mark a copied secret, so
// that clipboard histories leave it out. A press carries it beside the
// quoted text, bytes unchanged, or quotes nothing.
inline constexpr std::string_view kPasswordManagerHintType = "x-kde-passwordManagerHint";

}  // namespace clipquote
