#include "linux/x11/serve_clipboard.h"

#include <chrono>
#include <utility>

#include "linux/serving_process.h"
#include "linux/x11/serve_process.h"
#include "linux/x11/server_stall.h"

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
  // Taken before the serving process starts: the copy of the press (fork),
  // and the first touches of its memory, took a third of a small text's
  // press, all of it before the clipboard was the quoted text's.
  auto owned = TakeClipboardOn(std::move(display), atoms, served.askedAt);
  if (!owned) {
    return owned.error();
  }
  onOwned();
  // Sent once, from here: not left in both copies of the connection.
  xcb_flush(connection);
  // Taken, it must be served: by the press itself, for as long as the
  // serving process would, when none could be started.
  const auto serveHere = [&] {
    StopEndingOnServerStall();
    ServingReport toNobody(-1);
    ServeTaken(std::move(*owned), std::move(served), secretLifetime, toNobody);
    return Succeeded();
  };
  return StartServingProcess(
      [&](ServingReport& report) { return ServeTaken(std::move(*owned), std::move(served), secretLifetime, report); },
      kOwnedBound, xcb_get_file_descriptor(connection), serveHere);
}

PressResult ServePastedClipboard(PastedText pasted, std::chrono::milliseconds secretLifetime, PasteChannel& channel) {
  const PressResult owned = StartServingProcess(
      [&](ServingReport& report) { return ServePasteUntilTaken(std::move(pasted), secretLifetime, report, channel); },
      kOwnedBound, channel.servingEnd());
  channel.CloseServingEnd();
  return owned;
}

}  // namespace clipquote::x11
