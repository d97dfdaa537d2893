#include "linux/wayland/take_clipboard.h"

namespace clipquote::wayland {

std::expected<void, PressResult> TakeClipboard(const ClipboardConnection& connection, const ClipboardSource& source,
                                               std::uint64_t read, AskedRoundTrip& lastLook, Deadline deadline) {
  if (!lastLook.Answered(deadline)) {
    return std::unexpected(
        Failed(ExitStatus::kWriteFailed, "the Wayland compositor did not answer to serve the quoted text"));
  }
  if (connection.device->contentsNamed() != read) {
    return std::unexpected(
        Failed(ExitStatus::kNewerCopy,
               "another program copied while the Wayland clipboard was read: its copy was kept, nothing quoted"));
  }
  connection.device->SetSelection(source.proxy());
  if (!connection.display->RoundTrip(deadline) || source.cancelled()) {
    return std::unexpected(
        Failed(ExitStatus::kWriteFailed, "the Wayland compositor did not make the quoted text the clipboard's"));
  }
  return {};
}

}  // namespace clipquote::wayland
