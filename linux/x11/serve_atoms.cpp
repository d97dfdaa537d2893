#include "linux/x11/serve_atoms.h"

#include <array>
#include <cstring>

#include <xcb/bigreq.h>

namespace clipquote::x11 {

namespace {

// In the order of ServeAtoms' members.
constexpr std::array kNames = {
    "CLIPBOARD",
    "TARGETS",
    "TIMESTAMP",
    "MULTIPLE",
    "ATOM_PAIR",
    "INCR",
    "UTF8_STRING",
    "text/plain;charset=utf-8",
    "TEXT",
    "x-kde-passwordManagerHint",
    "CLIPBOARD_MANAGER",
    "SAVE_TARGETS",
    "_CLIPQUOTE_TIMESTAMP",
    "_CLIPQUOTE_SAVE_TARGETS",
    "_CLIPQUOTE_PRESS_LOCK",
    "CLIPQUOTE_TRANSFER",
    "CLIPQUOTE_KEPT_REQUESTS",
    "CLIPQUOTE_ASKS",
};
// Catches a name without a member or a member without a name. Two swapped names pass, since the
// size stays the same.
static_assert(sizeof(ServeAtoms) == kNames.size() * sizeof(xcb_atom_t));

}  // namespace

std::optional<ServeAtoms> InternServeAtoms(xcb_connection_t* connection, Clock::time_point deadline) {
  // Its answer comes before the atoms'.
  xcb_prefetch_extension_data(connection, &xcb_big_requests_id);
  std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(kNames[i])), kNames[i]);
  }
  std::array<xcb_atom_t, kNames.size()> atoms{};
  bool interned = true;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // Every cookie is awaited, so that no reply is left behind.
    const auto reply = AwaitUntil<xcb_intern_atom_reply_t>(connection, cookies[i], deadline);
    interned = interned && reply != nullptr;
    atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  if (!interned) {
    return std::nullopt;
  }
  // Waits for nothing: the extension's answer is in.
  xcb_prefetch_maximum_request_length(connection);
  ServeAtoms named;
  std::memcpy(&named, atoms.data(), sizeof named);
  return named;
}

// The 0 passed to xcb_intern_atom has the server create a name it does not know yet.
std::optional<xcb_atom_t> InternAtom(xcb_connection_t* connection, const char* name, Clock::time_point deadline) {
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const auto reply = AwaitUntil<xcb_intern_atom_reply_t>(connection, cookie, deadline);
  if (!reply) {
    return std::nullopt;
  }
  return reply->atom;
}

}  // namespace clipquote::x11
