#include "linux/x11/paste_x11_clipboard.h"

namespace clipquote {

PressResult PasteX11Clipboard(std::string_view /*prefix*/, std::optional<PasteKeys> /*keys*/) {
  return Failed(ExitStatus::kNoClipboard, "pasting into an X window is not yet done: nothing quoted");
}

}  // namespace clipquote
