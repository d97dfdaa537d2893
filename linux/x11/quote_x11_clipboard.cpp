#include "linux/x11/quote_x11_clipboard.h"

#include <utility>

#include "linux/quoted_text.h"
#include "linux/x11/clipboard_reader.h"
#include "linux/x11/press_lock.h"
#include "linux/x11/read_session.h"
#include "linux/x11/serve_atoms.h"
#include "linux/x11/serve_clipboard.h"
#include "linux/x11/serve_connection.h"
#include "linux/x11/server_stall.h"

namespace clipquote {
namespace {

std::expected<x11::XDisplay, PressResult> Connect() {
  auto display = x11::ConnectToDisplayOrEndPress(x11::kServerBound, ExitStatus::kNoClipboard);
  if (!display) {
    return std::unexpected(Failed(ExitStatus::kNoClipboard, std::move(display.error())));
  }
  return std::move(*display);
}

// The text to leave on the clipboard: the original's text quoted, its hint
// as it was, taken as of the time the original was asked for. None when
// there is nothing to quote.
std::expected<std::optional<x11::ServedText>, PressResult> QuotedClipboard(const x11::XDisplay& display,
                                                                           const x11::ServeAtoms& atoms,
                                                                           x11::PressLock& lock,
                                                                           std::string_view prefix) {
  // A request that its owner leaves unanswered keeps everything the
  // connection made, which must not be the press lock.
  auto read = x11::ReadClipboard(display, atoms, [&lock] { lock.ReleaseSelection(); });
  if (!read) {
    return read;
  }
  std::optional<x11::ServedText>& original = *read;
  if (!original) {
    return std::nullopt;
  }
  auto quoted = QuoteText(std::move(original->text), prefix);
  if (!quoted) {
    return std::unexpected(std::move(quoted.error()));
  }
  return x11::ServedText{std::move(*quoted), std::move(original->passwordHint), original->askedAt};
}

}  // namespace

namespace x11 {

std::expected<std::pair<XDisplay, ServeAtoms>, PressResult> StartPress() {
  EndPressOnServerStall();
  auto display = Connect();
  if (!display) {
    return std::unexpected(display.error());
  }
  const std::optional<ServeAtoms> atoms = InternServeAtoms(display->connection.get(), ServerDeadline());
  if (!atoms) {
    return std::unexpected(ServerSilent());
  }
  return std::pair(std::move(*display), *atoms);
}

PressResult QuoteOn(XDisplay& display, const ServeAtoms& atoms, std::string_view prefix,
                    std::chrono::milliseconds secretLifetime) {
  // Held until the quoted text is served, so that a press that overlaps
  // this one reads what this one leaves, and quotes it again.
  auto lock = PressLock::Take(display.connection.get(), display.root, atoms);
  if (!lock) {
    return lock.error();
  }
  auto served = QuotedClipboard(display, atoms, *lock, prefix);
  if (!served) {
    return served.error();
  }
  std::optional<ServedText>& quoted = *served;  // cppcheck-suppress constVariable  // moved from
  if (!quoted) {
    return Succeeded();  // nothing to quote: the clipboard stays as it was
  }
  // The original text is gone by now: the serving process, a copy of this
  // one, holds the quoted text alone. It goes on with this connection, which
  // owns the clipboard when it starts: the lock is let go of then.
  return ServeClipboard(std::move(*quoted), secretLifetime, display, atoms, [&lock] { lock->Release(); });
}

}  // namespace x11

// One connection for the lock, the read and the serving: each connection
// and round trip is a wait that a small text's press is mostly made of.
PressResult QuoteX11Clipboard(std::string_view prefix, std::chrono::milliseconds secretLifetime) {
  auto started = x11::StartPress();
  if (!started) {
    return started.error();
  }
  return x11::QuoteOn(started->first, started->second, prefix, secretLifetime);
}

}  // namespace clipquote
