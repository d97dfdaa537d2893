#include "linux/wayland/paste_wayland_clipboard.h"

namespace clipquote {

PressResult PasteWaylandClipboard(std::string_view /*prefix*/, std::optional<PasteKeys> /*keys*/) {
  return Failed(ExitStatus::kNoClipboard, "pasting into a Wayland window is not yet done: nothing quoted");
}

}  // namespace clipquote
