#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace clipquote {

// The clipboard type with which password managers mark a copied secret, so
// that clipboard histories leave it out. A press carries it beside the
// quoted text, bytes unchanged, or quotes nothing.
inline constexpr std::string_view kPasswordManagerHintType = "x-kde-passwordManagerHint";

// The mark's value with which password managers say the text is a secret.
inline constexpr std::string_view kSecretHint = "secret";

// How long a quoted secret stays on the clipboard, from the moment the
// serving process took it. A password manager clears its copy after a while,
// but only while the clipboard is still its own: once quoted, the secret
// would outlive that clear. 10 s is KeePassXC's default, the shortest that
// password managers clear after by default, so the quoted copy goes no later
// than the manager's own would have.
inline constexpr std::chrono::milliseconds kSecretLifetime = std::chrono::seconds(10);

// Whether the mark beside a text says it is a secret, with the value that
// password managers give it: a mark of other bytes is kept, but a text with
// it is served as any other.
inline bool HintIsSecret(const std::optional<std::string>& hint) { return hint && *hint == kSecretHint; }

// Until when a text with `hint` beside it, served from `taken` on, is
// served: a secret for `secretLifetime`, any other text until another
// program copies.
inline std::chrono::steady_clock::time_point ServedUntil(const std::optional<std::string>& hint,
                                                         std::chrono::steady_clock::time_point taken,
                                                         std::chrono::milliseconds secretLifetime) {
  return HintIsSecret(hint) ? taken + secretLifetime : std::chrono::steady_clock::time_point::max();
}

}  // namespace clipquote
