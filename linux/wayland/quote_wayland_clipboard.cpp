#include "linux/wayland/quote_wayland_clipboard.h"

#include <chrono>
#include <cstdlib>

#include "linux/quoted_text.h"
#include "linux/wayland/data_control_offered.h"
#include "linux/wayland/offered_types.h"
#include "linux/wayland/press_lock.h"
#include "linux/wayland/started_program.h"
#include "linux/wayland/tool_bounds.h"
#include "linux/wayland/wl_copy.h"
#include "linux/wayland/wl_paste.h"

namespace clipquote {

bool WaylandClipboardReachable() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return display != nullptr && *display != '\0' && wayland::ProgramOnPath("wl-paste") &&
         wayland::ProgramOnPath("wl-copy") && wayland::CompositorOffersDataControl(wayland::kToolEndBound);
}

PressResult QuoteWaylandClipboard(std::string_view prefix) {
  using namespace wayland;
  // Held until the quoted text is the clipboard's: the next press reads it.
  const auto lock = PressLock::Take(kPressLockBound);
  if (!lock) {
    return lock.error();
  }
  const auto listing = ListClipboard();
  if (!listing) {
    return listing.error();
  }
  const std::optional<std::string> type = BestTextType(listing->types);
  if (!type) {
    return Succeeded();  // empty, or no text (an image): its owner keeps it
  }
  // wl-copy offers one content under text types alone: the mark would be
  // lost, and the quoted secret would land in clipboard histories.
  if (MarkedSecret(listing->types)) {
    return Failed(ExitStatus::kHintNotCarried,
                  "the clipboard's text is marked secret (x-kde-passwordManagerHint), and wl-copy cannot offer the "
                  "mark beside the quoted text: nothing quoted, the clipboard left as it was");
  }
  // The reader takes about as long to start as the listing did.
  const auto firstBytes =
      kOwnerFirstBytesBound + std::chrono::ceil<std::chrono::milliseconds>(listing->took);
  auto text = ReadClipboardText(*type, firstBytes);
  if (!text) {
    return text.error();
  }
  if (text->empty()) {
    return Succeeded();
  }
  auto quoted = QuoteText(*text, prefix);
  if (!quoted) {
    return quoted.error();
  }
  std::string().swap(*text);  // the original's memory goes before wl-copy gets the quoted text
  return ServeText(*quoted);
}

}  // namespace clipquote
