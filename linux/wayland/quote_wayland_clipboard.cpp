// SCAFFOLD: replaced by the Wayland press.
#include "linux/wayland/quote_wayland_clipboard.h"

namespace clipquote {

bool WaylandClipboardReachable() { return false; }
PressResult QuoteWaylandClipboard(std::string_view) { return Failed(ExitStatus::kNoClipboard, "the Wayland press is not built yet"); }

}  // namespace clipquote
