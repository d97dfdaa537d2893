#include "linux/x11/serve_clipboard.h"

#include <chrono>
#include <utility>

#include "linux/serving_process.h"
#include "linux/x11/serve_process.h"

namespace clipquote::x11 {

namespace {

// How long the serving process may take to own the clipboard: it waits on
// nothing but the X server meanwhile.
constexpr auto kOwnedBound = std::chrono::seconds(10);

}  // namespace

PressResult ServeClipboard(ServedText served, std::chrono::milliseconds secretLifetime) {
  return StartServingProcess(
      [&](ServingReport& report) { return ServeUntilTaken(std::move(served), secretLifetime, report); }, kOwnedBound);
}

PressResult ServeClipboard(ServedText served, std::chrono::milliseconds secretLifetime, XDisplay& display,
                           const ServeAtoms& atoms, const std::function<void()>& onOwned) {
  xcb_connection_t* connection = display.connection.get();
  // Sent once, from here: not left in both copies of the connection.
  xcb_flush(connection);
  return StartServingProcess(
      [&](ServingReport& report) {
        return ServeUntilTakenOn(std::move(display), atoms, std::move(served), secretLifetime, onOwned, report);
      },
      kOwnedBound, xcb_get_file_descriptor(connection));
}

PressResult ServePastedClipboard(PastedText pasted, std::chrono::milliseconds secretLifetime, PasteChannel& channel) {
  const PressResult owned = StartServingProcess(
      [&](ServingReport& report) { return ServePasteUntilTaken(std::move(pasted), secretLifetime, report, channel); },
      kOwnedBound, channel.servingEnd());
  channel.CloseServingEnd();
  return owned;
}

}  // namespace clipquote::x11
