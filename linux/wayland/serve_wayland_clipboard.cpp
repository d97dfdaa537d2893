#include "linux/wayland/serve_wayland_clipboard.h"

#include "linux/password_manager_hint.h"
#include "linux/serving_process.h"
#include "linux/wayland/asked_round_trip.h"
#include "linux/wayland/clipboard_source.h"
#include "linux/wayland/offered_types.h"
#include "linux/wayland/reader_transfers.h"
#include "linux/wayland/serve_readers.h"
#include "linux/wayland/take_clipboard.h"
#include "linux/wayland/wait_bounds.h"

namespace clipquote::wayland {
namespace {

// At the end of a secret's lifetime: no new reader is answered, and the
// clipboard is emptied unless another program has copied since. The
// compositor's answer tells of every copy it took before it; one it takes
// between that answer and the emptying is lost, as a copy made just before
// the taking loses to it: data-control orders contents by nothing else.
void EmptyClipboard(WaylandDisplay& display, const ClipboardDevice& device, ClipboardSource& source) {
  source.StopAnswering();
  const Deadline bound = std::chrono::steady_clock::now() + kCompositorBound;
  if (display.RoundTrip(bound) && !source.cancelled()) {
    device.SetSelection(nullptr);
    display.Flush(bound);
  }
}

// What the press readies for its serving process before starting it, so
// that the compositor takes the source and answers the last look at the
// clipboard while the process is started: the source, made before that
// look, so that nothing but the taking itself is left to send after it,
// and the look, asked.
struct ReadiedSource {
  // The clipboard to be owned by `by`.
  ReadiedSource(const ClipboardConnection& connection, const OfferedContent& offered, Deadline by)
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
int ServeUntilTaken(const ClipboardConnection& connection, std::uint64_t read, ReadiedSource& readied,
                    const std::optional<std::string>& hint, std::chrono::milliseconds secretLifetime,
                    const std::function<void()>& onOwned, ServingReport& report) {
  WaylandDisplay& display = *connection.display;
  ClipboardSource& source = readied.source;
  const auto taken = TakeClipboard(connection, source, read, readied.lastLook, readied.owned);
  if (!taken) {
    report.NotOwned(taken.error().why, taken.error().status);
    return taken.error().status == ExitStatus::kNewerCopy ? 0 : 1;
  }
  const Deadline servedUntil = ServedUntil(hint, std::chrono::steady_clock::now(), secretLifetime);
  if (onOwned) {
    onOwned();
  }
  report.Owned();
  if (ServeReaders(display, source, readied.transfers, servedUntil) == ServingEnd::kLifetimeOver) {
    EmptyClipboard(display, *connection.device, source);
  }
  // Readers that began before the end get the rest.
  readied.transfers.Finish();
  return 0;
}

}  // namespace

PressResult ServeWaylandClipboard(ClipboardConnection& connection, std::uint64_t read, const GrowingBytes& text,
                                  std::optional<std::string> hint, std::chrono::milliseconds secretLifetime,
                                  const ServedAs& servedAs) {
  OfferedContent offered;
  if (servedAs.textTypes.empty()) {
    for (const std::string_view type : kTextTypes) {
      offered.emplace_back(type, text.view());  // cppcheck-suppress useStlAlgorithm
    }
  }
  for (const std::string& type : servedAs.textTypes) {
    offered.emplace_back(type, text.view());  // cppcheck-suppress useStlAlgorithm
  }
  if (hint) {
    offered.emplace_back(kPasswordManagerHintType, *hint);
  }
  ReadiedSource readied(connection, offered, std::chrono::steady_clock::now() + kCompositorBound);
  return StartServingProcess(
      [&](ServingReport& report) {
        return ServeUntilTaken(connection, read, readied, hint, secretLifetime, servedAs.onOwned, report);
      },
      kCompositorBound, wl_display_get_fd(connection.display->get()));
}

}  // namespace clipquote::wayland
