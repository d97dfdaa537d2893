#pragma once

// The virtual-keyboard protocol (zwp_virtual_keyboard_*_v1), through which a
// program without a window types into the focused one as a keyboard of its
// own, with its own keymap and modifiers: wlroots' compositors offer it. The
// tables are those wayland-scanner makes from the protocol's XML, which
// neither Debian release ships as a protocol file.
#include <wayland-client.h>

#include <cstdint>

namespace clipquote::wayland {

struct VirtualKeyboardInterfaces {
  const wl_interface* manager;
  const wl_interface* keyboard;
};

extern const VirtualKeyboardInterfaces kVirtualKeyboard;

enum VirtualKeyboardManagerRequest : std::uint32_t { kCreateVirtualKeyboard = 0 };
enum VirtualKeyboardRequest : std::uint32_t { kKeymap = 0, kKey = 1, kModifiers = 2, kDestroyKeyboard = 3 };

// The keymap's format: XKB's text form (wl_keyboard's).
inline constexpr std::uint32_t kKeymapFormatXkbV1 = 1;
// A key's state in kKey (wl_keyboard's).
inline constexpr std::uint32_t kKeyReleased = 0;
inline constexpr std::uint32_t kKeyPressed = 1;

}  // namespace clipquote::wayland
