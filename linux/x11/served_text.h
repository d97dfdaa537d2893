#pragma once

#include <optional>
#include <string>

namespace clipquote::x11 {

// What a press leaves on the X clipboard: the quoted text, and the password
// manager's hint exactly as the original owner offered it (absent when it
// offered none: a hint is never invented).
struct ServedText {
  std::string text;
  std::optional<std::string> passwordHint;
};

}  // namespace clipquote::x11
