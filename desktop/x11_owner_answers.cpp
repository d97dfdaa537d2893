// x11-owner-answers MILLISECONDS: whether the X clipboard's owner answers.
//
// A Linux program of the desktop presses (script/lib/x11-session), not a
// Windows one: it asks the owner of the CLIPBOARD selection of DISPLAY which
// targets it offers, and waits at most MILLISECONDS for the answer, counted
// from the first question, so that only the owner's time is bounded. Exits 0
// when the owner answers (a refusal is an answer) or the clipboard has no
// owner, 2 when the owner did not answer in time, 1 when it could not ask.
//
// A request that gets no answer is handed to a keeper, a process that waits
// for the owner's late answer after this one has ended, and an owner that
// still has one unanswered is not asked again (linux/x11/kept_request.h).
// An owner that is gone before it answers counts as no owner.
#include <xcb/xcb.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "linux/x11/kept_request.h"
#include "linux/x11/read_session.h"
#include "linux/x11/serve_atoms.h"

namespace {

using clipquote::x11::Awaited;
using clipquote::x11::AwaitSelectionNotify;
using clipquote::x11::Heard;
using clipquote::x11::InternServeAtoms;
using clipquote::x11::KeptRequests;
using clipquote::x11::ServeAtoms;
using clipquote::x11::ServerDeadline;
using clipquote::x11::Turn;
using std::chrono::steady_clock;

constexpr int kAnswered = 0;
constexpr int kCannotAsk = 1;
constexpr int kNoAnswer = 2;

struct Disconnector {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnector>;

struct Freer {
  void operator()(void* reply) const { std::free(reply); }
};

xcb_window_t SelectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
  const std::unique_ptr<xcb_get_selection_owner_reply_t, Freer> reply(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
  return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_window_t CreateRequestor(xcb_connection_t* connection, const xcb_screen_t& screen) {
  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen.root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    screen.root_visual, 0, nullptr);
  return window;
}

bool ParseMilliseconds(std::string_view text, std::chrono::milliseconds& bound) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) {
    return false;
  }
  bound = std::chrono::milliseconds(value);
  return true;
}

int AskOwner(xcb_connection_t* connection, const xcb_screen_t& screen, std::chrono::milliseconds bound) {
  // The press's own atoms: the record of kept requests is named by them.
  const std::optional<ServeAtoms> atoms = InternServeAtoms(connection, ServerDeadline());
  if (!atoms) {
    return kCannotAsk;
  }
  const xcb_atom_t clipboard = atoms->clipboard;
  const xcb_atom_t property = atoms->transferProperty;
  const xcb_window_t owner = SelectionOwner(connection, clipboard);
  if (owner == XCB_WINDOW_NONE) {
    return xcb_connection_has_error(connection) != 0 ? kCannotAsk : kAnswered;
  }
  const auto deadline = steady_clock::now() + bound;
  const xcb_window_t window = CreateRequestor(connection, screen);
  KeptRequests kept(connection, screen.root, *atoms);
  switch (kept.Claim(owner, window, deadline)) {
    case Turn::kStuck:
      return kNoAnswer;
    case Turn::kOwnerGone:
      return kAnswered;
    case Turn::kAsk:
      break;
  }
  xcb_convert_selection(connection, window, clipboard, atoms->targets, property, XCB_CURRENT_TIME);
  xcb_flush(connection);
  if (AwaitSelectionNotify(connection, owner, window, deadline) == Heard::kNothing) {
    if (xcb_connection_has_error(connection) != 0) {
      return kCannotAsk;
    }
    kept.Unanswered({owner, window, property, atoms->incr, Awaited::kAnswer});
    kept.HandOver();
    return kNoAnswer;
  }
  kept.Settled(window);
  return kAnswered;
}

}  // namespace

int main(int argc, char** argv) {
  std::chrono::milliseconds bound{};
  if (argc != 2 || !ParseMilliseconds(argv[1], bound)) {
    std::fputs("usage: x11-owner-answers MILLISECONDS\n", stderr);
    return kCannotAsk;
  }
  int screen_number = 0;
  const Connection connection(xcb_connect(nullptr, &screen_number));
  if (xcb_connection_has_error(connection.get()) != 0) {
    std::fputs("x11-owner-answers: cannot open the X display\n", stderr);
    return kCannotAsk;
  }
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
  for (int i = 0; i < screen_number && screens.rem > 0; ++i) {
    xcb_screen_next(&screens);
  }
  if (screens.rem == 0) {
    std::fputs("x11-owner-answers: the X display has no such screen\n", stderr);
    return kCannotAsk;
  }
  return AskOwner(connection.get(), *screens.data, bound);
}
