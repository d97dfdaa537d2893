/*
 * Reads the selection's text through a pipe from its owner and streams it to the caller's taker,
 * so no copy of the text is gathered here. The device names the offer, the offer's types decide
 * which text type is asked for, and ReceiveAll runs the transfer. An offer marked secret gets a
 * second transfer, for the hint, after the text's has ended. The first transfer to fail ends the
 * read with its PressResult.
 */
#include "linux/wayland/read_wayland_clipboard.h"

#include "linux/password_manager_hint.h"
#include "linux/wayland/offered_types.h"
#include "linux/wayland/wait_bounds.h"
#include "linux/wayland/wayland_display.h"

namespace clipquote::wayland {
namespace {

constexpr const char* kNothingQuoted = ": nothing quoted, the clipboard left as it was";

PressResult ReadFailed(ExitStatus status, const std::string& why) { return Failed(status, why + kNothingQuoted); }

// The offer's content as `type`, every byte of it handed to `take`, bounded
// by the owner's first bytes and then by its progress.
std::expected<void, PressResult> ReceiveAll(WaylandDisplay& display, const ClipboardOffer& offer,
                                            const std::string& type, const PartTaker& take, const char* what) {
  auto pipe = offer.Receive(type);
  if (!pipe) {
    return std::unexpected(ReadFailed(ExitStatus::kReadFailed, pipe.error()));
  }
  // The request has to leave this process before the wait on the pipe begins: left in the buffer,
  // it would never reach the owner, and the read would only run out its bound for the first bytes.
  if (!display.Flush(std::chrono::steady_clock::now() + kCompositorBound)) {
    return std::unexpected(ReadFailed(ExitStatus::kClipboardBusy,
                                      "the Wayland compositor did not take the request for " + std::string(what)));
  }
  // Only kEnded is success. On a stall or a later failure `take` may already have had some parts,
  // so the caller must drop what it gathered.
  switch (ReadToEnd(pipe->get(), take, kOwnerFirstBytesBound, kOwnerProgressBound)) {
    case ReadEnd::kEnded:
      return {};
    case ReadEnd::kNoFirstBytes:
      return std::unexpected(ReadFailed(ExitStatus::kClipboardBusy, "the Wayland clipboard's owner did not send " +
                                                                        std::string(what) + " within a second"));
    case ReadEnd::kStalled:
      return std::unexpected(ReadFailed(
          ExitStatus::kReadFailed, "the Wayland clipboard's owner stopped sending " + std::string(what) + " midway"));
    case ReadEnd::kNoMemory:
      return std::unexpected(ReadFailed(ExitStatus::kOutOfMemory, "no memory for " + std::string(what)));
    case ReadEnd::kFailed:
      break;
  }
  return std::unexpected(ReadFailed(ExitStatus::kReadFailed, std::string(what) + " could not be read"));
}

}  // namespace

std::expected<std::optional<TextRead>, PressResult> ReadWaylandClipboard(const ClipboardConnection& connection,
                                                                         const PartTaker& text) {
  WaylandDisplay& display = *connection.display;
  const ClipboardDevice& device = *connection.device;
  // Noted with the selection, before any byte is read: a content the device names later then
  // counts as newer than this text when ServeWaylandClipboard compares the two.
  const std::uint64_t content = device.contentsNamed();
  const ClipboardOffer* offer = device.selection();
  const std::optional<std::string> type = offer ? BestTextType(offer->types()) : std::nullopt;
  if (!type) {
    return std::nullopt;  // empty, or no text (an image): its owner keeps it
  }
  // An owner may close its pipe without sending a byte. That transfer succeeds, so only this flag
  // tells an empty text from a real one.
  bool anyText = false;
  const auto received = ReceiveAll(
      display, *offer, *type,
      [&](std::string_view part) {
        anyText = true;
        return text(part);
      },
      "its text");
  if (!received) {
    return std::unexpected(received.error());
  }
  if (!anyText) {
    return std::nullopt;
  }
  TextRead read{std::nullopt, content, TextTypesOffered(offer->types())};
  // A hint that cannot be read fails the whole read, though the text has already gone to `text`:
  // going on without it would serve a secret with no hint beside it.
  if (MarkedSecret(offer->types())) {
    std::string hint;
    const auto hinted = ReceiveAll(
        display, *offer, std::string(kPasswordManagerHintType),
        [&hint](std::string_view part) {
          hint += part;
          return true;
        },
        "the password manager's hint");
    if (!hinted) {
      return std::unexpected(hinted.error());
    }
    read.hint = std::move(hint);
  }
  return read;
}

}  // namespace clipquote::wayland
