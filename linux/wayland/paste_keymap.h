#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "linux/paste_keys.h"

namespace clipquote::wayland {

// The keymap of clipquote-paste's own keyboard, in XKB's text form: the
// keys it presses and nothing else (see paste_keymap.cpp).
std::string_view PasteKeymap();

// A key of that keymap, as the virtual keyboard sends it (an evdev code),
// with the modifier it sets while held, if any (a mask of the keymap's).
struct PasteKey {
  std::uint32_t code;
  std::uint32_t modifier;
};

// The keys of `keys`, in the order they go down: the modifiers first, the
// key last. They come up in the other order.
std::span<const PasteKey> PasteKeySequence(PasteKeys keys);

}  // namespace clipquote::wayland
