#include "linux/x11/clipboard_reader.h"

#include <cstring>
#include <new>
#include <vector>

#include "linux/latin1_text.h"
#include "linux/x11/requestor_window.h"
#include "linux/x11/selection_owner.h"
#include "linux/x11/selection_transfer.h"
#include "linux/x11/serve_atoms.h"
#include "linux/x11/server_time.h"
#include "linux/x11/text_target.h"

namespace clipquote::x11 {
namespace {

using Read = std::expected<std::optional<ServedText>, PressResult>;

// The targets the owner offers; none when it does not answer TARGETS.
std::expected<std::optional<std::vector<xcb_atom_t>>, PressResult> OfferedTargets(const ReadSession& session) {
  const auto transfer = ReadTarget(session, session.atoms->targets);
  if (!transfer) {
    return std::unexpected(transfer.error());
  }
  const std::optional<Transfer>& list = *transfer;
  if (!list) {
    return std::nullopt;
  }
  // The list is accepted under the type TARGETS as well as ATOM, but only in 32-bit units, since
  // its bytes are read as atoms below.
  const bool atomList = list->type == XCB_ATOM_ATOM || list->type == session.atoms->targets;
  if (!atomList || list->format != 32) {
    return std::unexpected(Failed(ExitStatus::kReadFailed, "the clipboard's owner listed its targets wrongly"));
  }
  // Only whole atoms are copied: 22 bytes would give 5 atoms and leave the last 2 bytes out.
  std::vector<xcb_atom_t> targets(list->bytes.size() / sizeof(xcb_atom_t));
  std::memcpy(targets.data(), list->bytes.data(), targets.size() * sizeof(xcb_atom_t));
  return targets;
}

// The first text target the owner gives, for an owner that keeps its
// targets to itself.
std::expected<std::optional<std::pair<TextTarget, Transfer>>, PressResult> FirstTextGiven(const ReadSession& session) {
  // A refusal moves on to the next target, while an error stops the search at once. The target is
  // returned with its transfer because TextOf needs it to choose the decoding.
  for (const TextTarget& target : TextTargetsInOrder(*session.atoms)) {
    auto transfer = ReadTarget(session, target.atom);
    if (!transfer) {
      return std::unexpected(std::move(transfer.error()));
    }
    // cppcheck-suppress constVariable  // moved from
    if (std::optional<Transfer>& given = *transfer) {
      return std::pair{target, std::move(*given)};
    }
  }
  return std::nullopt;
}

std::expected<std::optional<std::pair<TextTarget, Transfer>>, PressResult> ReadText(
    const ReadSession& session, const std::optional<std::vector<xcb_atom_t>>& offered) {
  // An empty optional is an owner that gave no list, so the targets are tried one by one. A list,
  // even one without entries, is left to ChooseTextTarget, and at most one target is then asked
  // for.
  if (!offered) {
    return FirstTextGiven(session);
  }
  const std::optional<TextTarget> target = ChooseTextTarget(*offered, *session.atoms);
  if (!target) {
    return std::nullopt;
  }
  auto transfer = ReadTarget(session, target->atom);
  if (!transfer) {
    return std::unexpected(std::move(transfer.error()));
  }
  std::optional<Transfer>& given = *transfer;  // cppcheck-suppress constVariable  // moved from
  if (!given) {
    return std::nullopt;  // offered, then refused: as good as not offered
  }
  return std::pair{*target, std::move(*given)};
}

// The hint's bytes, exactly as given, when the owner offers one. An offered
// hint that cannot be read fails the press: the secret must not go on
// without it.
std::expected<std::optional<std::string>, PressResult> ReadPasswordHint(
    const ReadSession& session, const std::optional<std::vector<xcb_atom_t>>& offered) {
  if (!offered || !Offers(*offered, session.atoms->passwordHint)) {
    return std::nullopt;
  }
  auto transfer = ReadTarget(session, session.atoms->passwordHint);
  if (!transfer) {
    return std::unexpected(std::move(transfer.error()));
  }
  const std::optional<Transfer>& hint = *transfer;
  if (!hint || hint->format != 8) {
    return std::unexpected(
        Failed(ExitStatus::kReadFailed, "the clipboard's owner offers a password manager's hint but does not give it"));
  }
  return std::string(hint->bytes.view());
}

std::expected<GrowingBytes, PressResult> TextOf(const ReadSession& session, const TextTarget& target,
                                                Transfer transfer) {
  if (!IsTextOf(target, transfer.type, *session.atoms)) {
    return std::unexpected(Failed(ExitStatus::kReadFailed, "the clipboard's owner gave its text as another type"));
  }
  if (transfer.format != 8) {
    return std::unexpected(
        Failed(ExitStatus::kReadFailed, "the clipboard's owner gave its text in units of other than 8 bits"));
  }
  if (target.encoding == TextEncoding::kUtf8) {
    return std::move(transfer.bytes);
  }
  const auto noMemory = [] {
    return std::unexpected(Failed(ExitStatus::kOutOfMemory, "no memory for the clipboard's text"));
  };
  try {
    std::optional<GrowingBytes> utf8 = GrowingBytes::CopyOf(Latin1ToUtf8(transfer.bytes));
    if (utf8) {
      return std::move(*utf8);
    }
  } catch (const std::bad_alloc&) {
    return noMemory();
  }
  return noMemory();
}

Read ReadFromOwner(const ReadSession& session) {
  const auto offered = OfferedTargets(session);
  if (!offered) {
    return std::unexpected(offered.error());
  }
  auto text = ReadText(session, *offered);
  if (!text) {
    return std::unexpected(std::move(text.error()));
  }
  auto& given = *text;
  if (!given) {
    return std::nullopt;
  }
  auto utf8 = TextOf(session, given->first, std::move(given->second));
  if (!utf8) {
    return std::unexpected(std::move(utf8.error()));
  }
  if (utf8->empty()) {
    return std::nullopt;
  }
  auto hint = ReadPasswordHint(session, *offered);
  if (!hint) {
    return std::unexpected(std::move(hint.error()));
  }
  return ServedText{std::move(*utf8), std::move(*hint), session.time};
}

}  // namespace

std::expected<std::optional<ServedText>, PressResult> ReadClipboard(const XDisplay& display, const ServeAtoms& atoms,
                                                                    const std::function<void()>& beforeHandOver) {
  xcb_connection_t* connection = display.connection.get();
  // The owner and the time asked for in one round trip: the time is the
  // server's after it named the owner. A window made for no owner goes
  // with the connection.
  const xcb_get_selection_owner_cookie_t ownerAsked = xcb_get_selection_owner(connection, atoms.clipboard);
  const xcb_window_t window = CreateRequestorWindow(connection, display.root);
  const auto time = ServerTime(connection, window, atoms.transferProperty);
  if (!time) {
    return std::unexpected(time.error());
  }
  const auto owner = SelectionOwner(connection, ownerAsked);
  if (!owner) {
    return std::unexpected(ServerSilent());
  }
  if (*owner == XCB_WINDOW_NONE) {
    return std::nullopt;
  }
  KeptRequests kept(connection, display.root, atoms);
  auto read =
      ReadFromOwner({connection, &atoms, atoms.clipboard, *owner, window, atoms.transferProperty, *time, &kept});
  if (kept.LeftUnanswered()) {
    beforeHandOver();
  } else {
    kept.Release();
    // Watched for its end while it was asked (KeptRequests::Claim): of no
    // more concern to what the connection does next. An owner gone by now
    // makes an error, which nothing waits for.
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(connection, *owner, XCB_CW_EVENT_MASK, &none);
  }
  // Once what the read took in is freed: the keeper, a copy of this
  // process, holds none of the owner's text.
  kept.HandOver();
  return read;
}

}  // namespace clipquote::x11
