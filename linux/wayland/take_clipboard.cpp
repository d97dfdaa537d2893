#include "linux/wayland/take_clipboard.h"

namespace clipquote::wayland {

std::expected<void, PressResult> TakeClipboard(const ClipboardConnection& connection, const ClipboardSource& source,
                                               std::uint64_t read, Deadline deadline) {
  WaylandDisplay& display = *connection.display;
  // The compositor's answer comes after every content it named before it:
  // a copy it took until then is seen. One it takes between this answer and
  // the taking below loses to this source: data-control orders contents by
  // nothing else.
  if (!display.RoundTrip(deadline)) {
    return std::unexpected(
        Failed(ExitStatus::kWriteFailed, "the Wayland compositor did not answer to serve the quoted text"));
  }
  if (connection.device->contentsNamed() != read) {
    return std::unexpected(
        Failed(ExitStatus::kNewerCopy,
               "another program copied while the Wayland clipboard was read: its copy was kept, nothing quoted"));
  }
  connection.device->SetSelection(source.proxy());
  if (!display.RoundTrip(deadline) || source.cancelled()) {
    return std::unexpected(
        Failed(ExitStatus::kWriteFailed, "the Wayland compositor did not make the quoted text the clipboard's"));
  }
  return {};
}

}  // namespace clipquote::wayland
