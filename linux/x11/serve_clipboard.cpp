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

}  // namespace clipquote::x11
