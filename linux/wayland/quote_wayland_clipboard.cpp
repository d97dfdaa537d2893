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
  // Quoted as it is read, each part while the owner sends the next: the
  // text is never held unquoted, and the serving process, a copy of this
  // one, holds the quoted text alone.
  QuotedAsRead text(prefix);
  auto read = ReadWaylandClipboard(*connection, [&text](std::string_view part) { return text.Add(part); });
  if (!read) {
    return read.error();
  }
  std::optional<TextRead>& found = *read;  // cppcheck-suppress constVariable  // its hint moved below
  if (!found) {
    return Succeeded();  // nothing to quote: the clipboard stays its owner's
  }
  return ServeWaylandClipboard(*connection, found->content, text.quoted(), std::move(found->hint), secretLifetime);
}

}  // namespace clipquote
