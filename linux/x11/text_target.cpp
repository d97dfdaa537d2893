/*
 * Ranks the text targets in one fixed order, picks from an owner's offer by it, and checks the
 * type of what came back.
 */
#include "linux/x11/text_target.h"

#include <algorithm>

namespace clipquote::x11 {
std::array<TextTarget, 3> TextTargetsInOrder(const ServeAtoms& atoms) {
  return {TextTarget{atoms.utf8String, TextEncoding::kUtf8}, TextTarget{atoms.textPlainUtf8, TextEncoding::kUtf8},
          TextTarget{XCB_ATOM_STRING, TextEncoding::kLatin1}};
}

std::optional<TextTarget> ChooseTextTarget(std::span<const xcb_atom_t> offered, const ServeAtoms& atoms) {
  const std::array<TextTarget, 3> inOrder = TextTargetsInOrder(atoms);
  // Searches our order, not the owner's: an offer of STRING, then UTF8_STRING still gives
  // UTF8_STRING.
  const auto best =
      std::ranges::find_if(inOrder, [offered](const TextTarget& target) { return Offers(offered, target.atom); });
  return best == inOrder.end() ? std::nullopt : std::optional<TextTarget>(*best);
}

bool IsTextOf(const TextTarget& target, xcb_atom_t type, const ServeAtoms& atoms) {
  // Latin-1 and UTF-8 differ above 0x7F, so neither type may pass for the other.
  if (target.encoding == TextEncoding::kLatin1) {
    return type == XCB_ATOM_STRING;
  }
  return type == atoms.utf8String || type == atoms.textPlainUtf8;
}

bool Offers(std::span<const xcb_atom_t> offered, xcb_atom_t target) {
  return std::ranges::find(offered, target) != offered.end();
}

}  // namespace clipquote::x11
