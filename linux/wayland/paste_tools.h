#pragma once

#include <memory>
#include <string>

#include "linux/paste_keys.h"
#include "linux/wayland/clipboard_connection.h"
#include "linux/wayland/clipboard_source.h"
#include "linux/wayland/paste_globals.h"
#include "linux/wayland/toplevel_list.h"
#include "linux/wayland/virtual_keyboard.h"

namespace clipquote::wayland {

// What a press pastes with, on its one connection: the window focused at
// its start, and a keyboard of its own to type the paste keys into it.
class PasteTools {
 public:
  // Within `deadline`; whyNot says why no paste can be sent, when none can.
  static std::unique_ptr<PasteTools> Prepare(const ClipboardConnection& connection, Deadline deadline);
  PasteTools(const PasteTools&) = delete;
  PasteTools& operator=(const PasteTools&) = delete;
  ~PasteTools();

  // Why no paste can be sent (the compositor's lack, or no window focused);
  // empty when one can.
  const std::string& whyNot() const { return whyNot_; }
  // The app_id of the window focused at the start.
  const std::string& focusedAppId() const;
  // Whether that window has the focus still, as of the compositor's last
  // answer.
  bool StillFocused() const;
  // Types `keys` into the focused window, and makes `source` watch the
  // text transfers asked for after them (ClipboardSource::WatchTextFromNow).
  bool SendKeys(PasteKeys keys, ClipboardSource& source, Deadline deadline);
  // Lets go of the keyboard and the window list before the connection goes
  // on in a serving process, which then hears nothing more of them.
  void Release(Deadline deadline);

 private:
  explicit PasteTools(WaylandDisplay& display) : display_(display) {}
  static void OnKeysAhead(void* data, wl_callback*, std::uint32_t);
  static constexpr wl_callback_listener kKeysAhead{OnKeysAhead};

  WaylandDisplay& display_;
  std::unique_ptr<PasteGlobals> globals_;
  std::unique_ptr<ToplevelList> toplevels_;
  std::unique_ptr<VirtualKeyboard> keyboard_;
  const Toplevel* focused_ = nullptr;
  wl_callback* keysAhead_ = nullptr;
  std::string whyNot_;
};

}  // namespace clipquote::wayland
