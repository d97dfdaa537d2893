#include "linux/x11/quote_x11_clipboard.h"

#include <utility>

#include "linux/quoted_text.h"
#include "linux/x11/clipboard_reader.h"
#include "linux/x11/press_lock.h"
#include "linux/x11/read_session.h"
#include "linux/x11/serve_clipboard.h"
#include "linux/x11/serve_connection.h"
#include "linux/x11/server_stall.h"

namespace clipquote {
namespace {

std::expected<x11::XDisplay, PressResult> Connect() {
  auto display = x11::ConnectToDisplay(x11::ServerDeadline());
  if (!display) {
    return std::unexpected(Failed(ExitStatus::kNoClipboard, std::move(display.error())));
  }
  return std::move(*display);
}

// The text to leave on the clipboard: the original's text quoted, its hint
// as it was, taken as of the time the original was asked for. None when
// there is nothing to quote.
std::expected<std::optional<x11::ServedText>, PressResult> QuotedClipboard(std::string_view prefix) {
  // A connection of the read's own: a request that its owner leaves
  // unanswered keeps everything its connection made, which must not be the
  // press lock.
  const auto display = Connect();
  if (!display) {
    return std::unexpected(display.error());
  }
  auto read = x11::ReadClipboard(*display);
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

PressResult QuoteX11Clipboard(std::string_view prefix) {
  x11::EndPressOnServerStall();
  const auto lockDisplay = Connect();
  if (!lockDisplay) {
    return lockDisplay.error();
  }
  // Held until the quoted text is served, so that a press that overlaps
  // this one reads what this one leaves, and quotes it again.
  const auto lock = x11::PressLock::Take(lockDisplay->connection.get(), lockDisplay->root);
  if (!lock) {
    return lock.error();
  }
  auto served = QuotedClipboard(prefix);
  if (!served) {
    return served.error();
  }
  std::optional<x11::ServedText>& quoted = *served;  // cppcheck-suppress constVariable  // moved from
  if (!quoted) {
    return Succeeded();  // nothing to quote: the clipboard stays as it was
  }
  // The original text is gone by now: the serving process, a copy of this
  // one, holds the quoted text alone.
  return x11::ServeClipboard(std::move(*quoted));
}

}  // namespace clipquote
