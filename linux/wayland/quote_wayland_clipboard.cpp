#include "linux/wayland/quote_wayland_clipboard.h"

#include <cstdlib>

#include "linux/quoted_text.h"
#include "linux/wayland/clipboard_connection.h"
#include "linux/wayland/data_control_offered.h"
#include "linux/wayland/press_lock.h"
#include "linux/wayland/read_wayland_clipboard.h"
#include "linux/wayland/serve_wayland_clipboard.h"
#include "linux/wayland/wait_bounds.h"

namespace clipquote {

bool WaylandClipboardReachable() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return display != nullptr && *display != '\0' && wayland::CompositorOffersDataControl(wayland::kCompositorBound);
}

PressResult QuoteWaylandClipboard(std::string_view prefix, std::chrono::milliseconds secretLifetime) {
  using namespace wayland;
  // Held until the quoted text is the clipboard's: the next press reads it.
  const auto lock = PressLock::Take(kPressLockBound);
  if (!lock) {
    return lock.error();
  }
  auto connection = ConnectToClipboard();
  if (!connection) {
    return connection.error();
  }
  auto read = ReadWaylandClipboard(*connection);
  if (!read) {
    return read.error();
  }
  std::optional<ClipboardText>& text = *read;  // cppcheck-suppress constVariable  // changed below
  if (!text) {
    return Succeeded();  // nothing to quote: the clipboard stays its owner's
  }
  ClipboardText& original = *text;
  // Quoted over itself: the serving process, a copy of this one, holds the
  // quoted text alone.
  auto quoted = QuoteText(std::move(original.text), prefix);
  if (!quoted) {
    return quoted.error();
  }
  return ServeWaylandClipboard(*connection, original.content, *quoted, std::move(original.hint), secretLifetime);
}

}  // namespace clipquote
