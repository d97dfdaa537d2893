#include "linux/wayland/virtual_keyboard_protocol.h"

namespace clipquote::wayland {
namespace {

// libwayland wants the tables unconst (wl_message's types), and each
// message's argument types are a slice that starts at its `types` pointer.
struct Tables {
  Tables() noexcept
      : none{nullptr, nullptr, nullptr, nullptr},
        keyboardOnSeat{&wl_seat_interface, &keyboard},
        managerRequests{{"create_virtual_keyboard", "on", keyboardOnSeat}},
        keyboardRequests{
            {"keymap", "uhu", none}, {"key", "uuu", none}, {"modifiers", "uuuu", none}, {"destroy", "", none}},
        manager{"zwp_virtual_keyboard_manager_v1", 1, 1, managerRequests, 0, nullptr},
        keyboard{"zwp_virtual_keyboard_v1", 1, 4, keyboardRequests, 0, nullptr} {}

  const wl_interface* none[4];
  const wl_interface* keyboardOnSeat[2];
  wl_message managerRequests[1];
  wl_message keyboardRequests[4];
  wl_interface manager;
  wl_interface keyboard;
};

Tables tables;

}  // namespace

const VirtualKeyboardInterfaces kVirtualKeyboard{&tables.manager, &tables.keyboard};

}  // namespace clipquote::wayland
