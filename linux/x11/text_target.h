#pragma once

#include <xcb/xcb.h>

#include <array>
#include <optional>
#include <span>

#include "linux/x11/serve_atoms.h"

namespace clipquote::x11 {

// STRING is ISO Latin-1 by the protocol's rules; the other text targets
// are UTF-8.
enum class TextEncoding { kUtf8, kLatin1 };

struct TextTarget {
  xcb_atom_t atom = XCB_ATOM_NONE;
  TextEncoding encoding = TextEncoding::kUtf8;
};

// The best of the text targets an owner offers: UTF8_STRING, then
// text/plain;charset=utf-8, then STRING. None for an owner of no text (an
// image alone).
std::optional<TextTarget> ChooseTextTarget(std::span<const xcb_atom_t> offered, const ServeAtoms& atoms);

// Asked without TARGETS, for an owner that does not answer TARGETS: the same
// order.
std::array<TextTarget, 3> TextTargetsInOrder(const ServeAtoms& atoms);

// Whether an owner that was asked for TARGET answered in a property of TYPE
// that holds the same encoding: UTF8_STRING and text/plain;charset=utf-8
// stand for each other, STRING for itself alone.
bool IsTextOf(const TextTarget& target, xcb_atom_t type, const ServeAtoms& atoms);

bool Offers(std::span<const xcb_atom_t> offered, xcb_atom_t target);

}  // namespace clipquote::x11
