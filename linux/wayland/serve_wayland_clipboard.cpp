#include "linux/wayland/serve_wayland_clipboard.h"

#include "linux/password_manager_hint.h"
#include "linux/serving_process.h"
#include "linux/wayland/clipboard_device.h"
#include "linux/wayland/clipboard_source.h"
#include "linux/wayland/data_control_globals.h"
#include "linux/wayland/offered_types.h"
#include "linux/wayland/wait_bounds.h"
#include "linux/wayland/wayland_display.h"

namespace clipquote::wayland {
namespace {

// The serving process: a connection of its own (the press's is closed
// before it starts), its content made the clipboard's, then served until
// another program copies, or the compositor goes.
int ServeUntilTaken(const OfferedContent& offered, ServingReport& report) {
  const Deadline owned = std::chrono::steady_clock::now() + kCompositorBound;
  const std::unique_ptr<WaylandDisplay> display = WaylandDisplay::Connect();
  if (!display) {
    report.NotOwned("the Wayland compositor could not be reached to serve the quoted text");
    return 1;
  }
  const std::unique_ptr<DataControlGlobals> globals = DataControlGlobals::Bind(*display, owned);
  if (!globals) {
    report.NotOwned("the Wayland compositor no longer offers its clipboard to serve the quoted text");
    return 1;
  }
  ClipboardSource source(*globals, offered);
  ClipboardDevice device(*globals);
  wl_proxy_marshal_flags(device.proxy(), kSetSelection, nullptr, wl_proxy_get_version(device.proxy()), 0,
                         source.proxy());
  if (!display->RoundTrip(owned) || source.cancelled()) {
    report.NotOwned("the Wayland compositor did not make the quoted text the clipboard's");
    return 1;
  }
  report.Owned();
  // No deadline: this process serves for as long as the text is the
  // clipboard's, and waits on no one in particular meanwhile.
  // A lost compositor ends it too.
  display->DispatchUntil(source.cancelled(), Deadline::max());
  return 0;
}

}  // namespace

PressResult ServeWaylandClipboard(std::string text, std::optional<std::string> hint) {
  OfferedContent offered;
  for (const std::string_view type : kTextTypes) {
    offered.emplace_back(type, &text);  // cppcheck-suppress useStlAlgorithm
  }
  if (hint) {
    offered.emplace_back(kPasswordManagerHintType, &*hint);
  }
  return StartServingProcess([&](ServingReport& report) { return ServeUntilTaken(offered, report); }, kCompositorBound);
}

}  // namespace clipquote::wayland
