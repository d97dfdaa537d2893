#include "linux/x11/serve_requests.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "linux/utf8_pieces.h"
#include "linux/x11/serve_notify.h"

namespace clipquote::x11 {

namespace {

// How long a requestor may take to read back a MULTIPLE request's list.
constexpr auto kMultipleListBound = std::chrono::seconds(1);

// The most that every reader takes in one property: Tk reads at most
// 400,000 bytes of one and fails on more ("selection property too large"),
// Java keeps the first 4,000,000 bytes and drops the rest without a word.
// A larger answer goes in pieces of this size, as GTK sends its own.
constexpr std::size_t kLargestPieceReadersTake = std::size_t{256} * 1024;

std::size_t LargestPiece(xcb_connection_t* connection) {
  // A ChangeProperty request's own fields take 28 bytes at most (with the
  // length of a big request).
  const std::size_t largestRequest = std::size_t{xcb_get_maximum_request_length(connection)} * 4;
  return std::min(kLargestPieceReadersTake, (largestRequest - 32) & ~std::size_t{3});
}

void PutProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                 std::uint8_t format, std::string_view bytes) {
  // The server counts items, not bytes: 12 bytes are 3 units in format 32 and 12 in format 8. A
  // format of 0 would divide by zero.
  const auto units = static_cast<std::uint32_t>(bytes.size() / (format / 8));
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, format, units, bytes.data());
}

}  // namespace

SelectionRequests::SelectionRequests(xcb_connection_t* connection, const ServeAtoms& atoms,
                                     const ServedTargets& targets, xcb_timestamp_t ownedSince)
    : connection_(connection),
      atoms_(atoms),
      targets_(&targets),
      ownedSince_(ownedSince),
      largestPiece_(LargestPiece(connection)) {}

void SelectionRequests::Answer(const xcb_selection_request_event_t& request, bool owning) {
  // A request older than the ownership was meant for the owner before. The
  // server's time wraps around (every 49 days): later is within half a turn.
  const bool current = request.time == XCB_CURRENT_TIME || static_cast<std::int32_t>(request.time - ownedSince_) >= 0;
  // Clients of the oldest conventions name no property: the target is it.
  const xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
  bool answered = false;
  if (owning && current && request.selection == atoms_.clipboard) {
    answered = request.target == atoms_.multiple
                   ? request.property != XCB_ATOM_NONE && PutMultiple(request.requestor, property)
                   : Put(request.requestor, property, request.target);
  }
  NotifyRequestor(connection_, request, answered ? property : xcb_atom_t{XCB_ATOM_NONE});
}

bool SelectionRequests::Put(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target) {
  const std::optional<TargetAnswer> answer = targets_->AnswerFor(target);
  if (!answer) {
    return false;
  }
  if (answer->bytes.size() > largestPiece_) {
    StartTransfer(requestor, property, *answer);
  } else {
    PutProperty(connection_, requestor, property, answer->type, answer->format, answer->bytes);
    if (sentWhole_) {
      sentWhole_(requestor, answer->type);
    }
  }
  return true;
}

bool SelectionRequests::PutMultiple(xcb_window_t requestor, xcb_atom_t property) {
  const auto cookie = xcb_get_property(connection_, 0, requestor, property, atoms_.atomPair, 0,
                                       std::numeric_limits<std::uint32_t>::max() / 4);
  const auto list = AwaitOrDropUntil<xcb_get_property_reply_t>(connection_, cookie, Clock::now() + kMultipleListBound);
  if (!list || list->type != atoms_.atomPair || list->format != 32) {
    return false;
  }
  const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
  std::vector<xcb_atom_t> pairs(listed, listed + (xcb_get_property_value_length(list.get()) / 4 & ~1));
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    // A target that could not be put is named None in the list given back.
    if (pairs[i + 1] == XCB_ATOM_NONE || !Put(requestor, pairs[i + 1], pairs[i])) {
      pairs[i] = XCB_ATOM_NONE;
    }
  }
  PutProperty(connection_, requestor, property, atoms_.atomPair, 32,
              {reinterpret_cast<const char*>(pairs.data()), pairs.size() * sizeof(xcb_atom_t)});
  return true;
}

void SelectionRequests::StartTransfer(xcb_window_t requestor, xcb_atom_t property, const TargetAnswer& answer) {
  // Watching has to start before INCR is written, or the requestor could delete the property
  // unseen and the first piece would never be sent.
  WatchRequestor(requestor, true);
  // The size announced is a lower bound, as INCR has it.
  const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(answer.bytes.size(), UINT32_MAX));
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, atoms_.incr, 32, 1, &size);
  // A repeated request for the same window and property replaces the transfer under way and starts
  // from the first byte.
  transfers_.insert_or_assign({requestor, property}, Transfer{answer.type, answer.format, answer.bytes, Clock::now()});
}

bool SelectionRequests::OnPropertyChange(const xcb_property_notify_event_t& change) {
  if (change.state != XCB_PROPERTY_DELETE) {
    return false;
  }
  const auto transfer = transfers_.find({change.window, change.atom});
  if (transfer == transfers_.end()) {
    return false;
  }
  Transfer& sending = transfer->second;
  const std::string_view piece =
      sending.left.substr(0, sending.format == 8 ? WholeCharactersWithin(sending.left, largestPiece_) : largestPiece_);
  // The last piece is empty: it tells the requestor that all has come.
  PutProperty(connection_, change.window, change.atom, sending.type, sending.format, piece);
  if (piece.empty()) {
    const xcb_atom_t type = sending.type;
    EndTransfer(transfer);
    if (sentWhole_) {
      sentWhole_(change.window, type);
    }
  } else {
    sending.left.remove_prefix(piece.size());
    sending.lastProgress = Clock::now();
  }
  return true;
}

// Erases directly instead of through EndTransfer, as a window that is gone has no event mask left
// to clear.
void SelectionRequests::OnDestroyed(xcb_window_t window) {
  for (auto transfer = transfers_.begin(); transfer != transfers_.end();) {
    transfer = transfer->first.first == window ? transfers_.erase(transfer) : std::next(transfer);
  }
}

void SelectionRequests::DropStalledSince(Clock::time_point before) {
  for (auto transfer = transfers_.begin(); transfer != transfers_.end();) {
    if (transfer->second.lastProgress < before) {
      // The iterator moves on before its element is erased; erasing from a map leaves iterators to
      // other elements valid.
      const auto stalled = transfer++;
      EndTransfer(stalled);
    } else {
      ++transfer;
    }
  }
}

void SelectionRequests::EndTransfer(std::map<TransferKey, Transfer>::iterator transfer) {
  const xcb_window_t requestor = transfer->first.first;
  transfers_.erase(transfer);
  // The mask covers the whole window, so it is cleared only with the window's last transfer. Two
  // long targets of one MULTIPLE request share it, and clearing it after the first would stall the
  // second. The erase comes first so that the ended transfer does not count itself.
  const bool another = std::any_of(transfers_.begin(), transfers_.end(),
                                   [&](const auto& other) { return other.first.first == requestor; });
  if (!another) {
    WatchRequestor(requestor, false);
  }
}

// X keeps an event mask for each client, so the requestor's own choice of events is untouched. The
// structure events bring the DestroyNotify that OnDestroyed depends on.
void SelectionRequests::WatchRequestor(xcb_window_t requestor, bool watch) {
  const std::uint32_t events =
      watch ? XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY : XCB_EVENT_MASK_NO_EVENT;
  xcb_change_window_attributes(connection_, requestor, XCB_CW_EVENT_MASK, &events);
}

}  // namespace clipquote::x11
