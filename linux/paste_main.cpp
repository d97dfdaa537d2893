// clipquote-paste [PREFIX...]: quotes the desktop's clipboard as clipquote
// does, pastes the quoted text into the focused window, and gives the
// clipboard its original back (see README).
#include <cstdio>
#include <cstdlib>
#include <expected>
#include <optional>
#include <string>

#include "linux/argument_text.h"
#include "linux/paste_keys.h"
#include "linux/press_result.h"
#include "linux/wayland/paste_wayland_clipboard.h"
#include "linux/wayland/quote_wayland_clipboard.h"
#include "linux/x11/paste_x11_clipboard.h"
#include "quoting/quoting.h"

namespace clipquote {
namespace {

// The keys that CLIPQUOTE_PASTE_KEYS names, none when it is unset or empty
// (the focused window's own then), or why not, before the clipboard is
// touched: a hotkey bound with a misspelt name must not leave a quoted text
// that nobody pastes.
std::expected<std::optional<PasteKeys>, PressResult> ChosenKeys() {
  const char* setting = std::getenv(kPasteKeysVariable);
  if (setting == nullptr || *setting == '\0') {
    return std::nullopt;
  }
  const std::optional<PasteKeys> keys = PasteKeysFromSetting(setting);
  if (!keys) {
    return std::unexpected(
        Failed(ExitStatus::kInternalError, std::string(kPasteKeysVariable) + " is \"" + setting +
                                               "\", which names no paste keys (ctrl+v, ctrl+shift+v or shift+insert): "
                                               "nothing quoted"));
  }
  return keys;
}

PressResult Press(std::string_view prefix) {
  const auto keys = ChosenKeys();
  if (!keys) {
    return keys.error();
  }
  // As clipquote chooses its clipboard.
  return WaylandClipboardReachable() ? PasteWaylandClipboard(prefix, *keys) : PasteX11Clipboard(prefix, *keys);
}

}  // namespace
}  // namespace clipquote

int main(int argc, char** argv) {
  using namespace clipquote;
  const std::string argumentText = ArgumentText(argc, argv);
  const PressResult result = Press(quoting::ChoosePrefix(argumentText));
  if (result.status != ExitStatus::kSuccess) {
    // Nothing is left to tell when standard error itself fails.
    static_cast<void>(std::fprintf(stderr, "clipquote-paste: %s\n", result.why.c_str()));
  }
  return static_cast<int>(result.status);
}
