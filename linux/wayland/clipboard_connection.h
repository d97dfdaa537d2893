#pragma once

#include <expected>
#include <memory>

#include "linux/press_result.h"
#include "linux/wayland/clipboard_device.h"
#include "linux/wayland/data_control_globals.h"
#include "linux/wayland/wayland_display.h"

namespace clipquote::wayland {

// A press's one connection to the compositor, with its clipboard device:
// the press reads the clipboard through it, and its serving process goes
// on with it, so that the device that named the content read has been told
// of every content since.
struct ClipboardConnection {
  std::unique_ptr<WaylandDisplay> display;
  std::unique_ptr<DataControlGlobals> globals;
  std::unique_ptr<ClipboardDevice> device;
};

// The connection, once its device has named the clipboard's content, all
// within kCompositorBound: kNoClipboard, with why, when no compositor could
// be reached; kClipboardBusy when it did not answer in time, or offers no
// data-control.
std::expected<ClipboardConnection, PressResult> ConnectToClipboard();

}  // namespace clipquote::wayland
