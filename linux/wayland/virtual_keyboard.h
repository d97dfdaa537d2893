#pragma once

#include <memory>

#include "linux/paste_keys.h"
#include "linux/wayland/wayland_display.h"

namespace clipquote::wayland {

// A keyboard of this program's own on the seat, with its own keymap
// (PasteKeymap) and its own modifiers: what it types reaches the focused
// window with the modifiers it holds itself, whatever another keyboard
// holds meanwhile (a hotkey's Ctrl+Alt), and it leaves nothing held.
class VirtualKeyboard {
 public:
  // Made through `manager` (bound, which this keyboard lets go of) on
  // `seat`; null when its keymap could not be handed over.
  static std::unique_ptr<VirtualKeyboard> Make(wl_proxy* manager, wl_seat* seat);
  VirtualKeyboard(const VirtualKeyboard&) = delete;
  VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;
  ~VirtualKeyboard();

  // Presses `keys` and lets them go, with the modifiers they set and no
  // others; the requests go with the display's next flush.
  void Type(PasteKeys keys);

 private:
  explicit VirtualKeyboard(wl_proxy* keyboard) : keyboard_(keyboard) {}
  void Key(std::uint32_t code, std::uint32_t state);
  void Modifiers(std::uint32_t depressed);

  wl_proxy* keyboard_;
};

}  // namespace clipquote::wayland
