/*
 * Builds the connection in the order its parts depend on: the display, the globals bound on it,
 * then the device made from those.
 */
#include "linux/wayland/clipboard_connection.h"

#include "linux/wayland/wait_bounds.h"

#include <string>

namespace clipquote::wayland {
namespace {

constexpr const char* kLeftAsItWas = ": the clipboard left as it was";

}  // namespace

std::expected<ClipboardConnection, PressResult> ConnectToClipboard() {
  // One deadline for both the binding and the round trip: time spent on the first is gone from the
  // second.
  const Deadline named = std::chrono::steady_clock::now() + kCompositorBound;
  ClipboardConnection connection;
  connection.display = WaylandDisplay::Connect();
  if (!connection.display) {
    return std::unexpected(Failed(ExitStatus::kNoClipboard, "the Wayland compositor could not be reached"));
  }
  connection.globals = DataControlGlobals::Bind(*connection.display, named);
  if (!connection.globals) {
    return std::unexpected(Failed(ExitStatus::kClipboardBusy,
                                  std::string("the Wayland compositor did not offer its clipboard") + kLeftAsItWas));
  }
  connection.device = std::make_unique<ClipboardDevice>(*connection.globals);
  // The device was requested before this round trip, so the events naming the content are handled
  // before it ends.
  if (!connection.display->RoundTrip(named)) {
    return std::unexpected(
        Failed(ExitStatus::kClipboardBusy,
               std::string("the Wayland compositor did not name the clipboard's content") + kLeftAsItWas));
  }
  // The device's listener holds its address, which stays the same as the unique_ptr moves out.
  return connection;
}

}  // namespace clipquote::wayland
