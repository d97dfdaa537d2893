#include "linux/wayland/serve_wayland_clipboard.h"

#include "linux/password_manager_hint.h"
#include "linux/serving_process.h"
#include "linux/wayland/asked_round_trip.h"
#include "linux/wayland/clipboard_source.h"
#include "linux/wayland/offered_types.h"
#include "linux/wayland/reader_transfers.h"
#include "linux/wayland/serve_readers.h"
#include "linux/wayland/wait_bounds.h"

namespace clipquote::wayland {
namespace {

// Makes `source`'s content the clipboard's; null empties the clipboard.
void SetSelection(const ClipboardDevice& device, wl_proxy* source) {
  wl_proxy_marshal_flags(device.proxy(), kSetSelection, nullptr, wl_proxy_get_version(device.proxy()), 0, source);
}

// At the end of a secret's lifetime: no new reader is answered, and the
// clipboard is emptied unless another program has copied since. The
// compositor's answer tells of every copy it took before it; one it takes
// between that answer and the emptying is lost, as a copy made just before
// the taking loses to it: data-control orders contents by nothing else.
void EmptyClipboard(WaylandDisplay& display, const ClipboardDevice& device, ClipboardSource& source) {
  source.StopAnswering();
  const Deadline bound = std::chrono::steady_clock::now() + kCompositorBound;
  if (display.RoundTrip(bound) && !source.cancelled()) {
    SetSelection(device, nullptr);
    display.Flush(bound);
  }
}

// What the press readies for its serving process before starting it, so
// that the compositor takes the source and answers the last look at the
// clipboard while the process is started: the source, made before that
// look, so that nothing but the taking itself is left to send after it,
// and the look, asked. The compositor's answer comes after every content it
// named before it: a copy it took until then is seen. One it takes between
// this answer and the taking loses to the quoted text: data-control orders
// contents by nothing else.
struct ReadiedSource {
  // The clipboard to be owned by `by`.
  ReadiedSource(ClipboardConnection& connection, const OfferedContent& offered, Deadline by)
      : transfers(kOwnerProgressBound),
        source(*connection.globals, offered, transfers),
        lastLook(*connection.display, by),
        owned(by) {}
  ReaderTransfers transfers;
  ClipboardSource source;
  AskedRoundTrip lastLook;
  Deadline owned;
};

// The serving process: its content made the clipboard's, unless another
// program copied since the press read it, then served until another program
// copies, the compositor goes, or a secret's lifetime ends.
int ServeUntilTaken(ClipboardConnection& connection, std::uint64_t read, ReadiedSource& readied,
                    const std::optional<std::string>& hint, std::chrono::milliseconds secretLifetime,
                    ServingReport& report) {
  const Deadline owned = readied.owned;
  WaylandDisplay& display = *connection.display;
  ReaderTransfers& transfers = readied.transfers;
  ClipboardSource& source = readied.source;
  if (!readied.lastLook.Answered(owned)) {
    report.NotOwned("the Wayland compositor did not answer to serve the quoted text");
    return 1;
  }
  if (connection.device->contentsNamed() != read) {
    report.NotOwned("another program copied while the Wayland clipboard was read: its copy was kept, nothing quoted",
                    ExitStatus::kNewerCopy);
    return 0;
  }
  SetSelection(*connection.device, source.proxy());
  if (!display.RoundTrip(owned) || source.cancelled()) {
    report.NotOwned("the Wayland compositor did not make the quoted text the clipboard's");
    return 1;
  }
  const Deadline servedUntil = ServedUntil(hint, std::chrono::steady_clock::now(), secretLifetime);
  report.Owned();
  if (ServeReaders(display, source, transfers, servedUntil) == ServingEnd::kLifetimeOver) {
    EmptyClipboard(display, *connection.device, source);
  }
  // Readers that began before the end get the rest.
  transfers.Finish();
  return 0;
}

}  // namespace

PressResult ServeWaylandClipboard(ClipboardConnection& connection, std::uint64_t read, const GrowingBytes& text,
                                  std::optional<std::string> hint, std::chrono::milliseconds secretLifetime) {
  OfferedContent offered;
  for (const std::string_view type : kTextTypes) {
    offered.emplace_back(type, text.view());  // cppcheck-suppress useStlAlgorithm
  }
  if (hint) {
    offered.emplace_back(kPasswordManagerHintType, *hint);
  }
  ReadiedSource readied(connection, offered, std::chrono::steady_clock::now() + kCompositorBound);
  return StartServingProcess(
      [&](ServingReport& report) { return ServeUntilTaken(connection, read, readied, hint, secretLifetime, report); },
      kCompositorBound, wl_display_get_fd(connection.display->get()));
}

}  // namespace clipquote::wayland
