#include "linux/x11/paste_x11_clipboard.h"

#include <string>
#include <utility>

#include "linux/password_manager_hint.h"
#include "linux/paste_bound.h"
#include "linux/paste_channel.h"
#include "linux/quoted_text.h"
#include "linux/x11/clipboard_reader.h"
#include "linux/x11/fake_keys.h"
#include "linux/x11/input_focus.h"
#include "linux/x11/press_lock.h"
#include "linux/x11/quote_x11_clipboard.h"
#include "linux/x11/read_session.h"
#include "linux/x11/serve_clipboard.h"
#include "linux/x11/window_class.h"

namespace clipquote {
namespace {

// How long the press waits for its serving process's next word on the
// paste: longer than the serving process waits for the focused program.
constexpr std::chrono::seconds kServingSilenceBound{15};

// The keys chosen, or else those of the program of `window`: none for a
// program that pastes the clipboard by no key (why, in `why`).
std::expected<std::optional<PasteKeys>, PressResult> KeysFor(xcb_connection_t* connection, xcb_window_t window,
                                                             std::optional<PasteKeys> chosen, std::string& why) {
  if (chosen) {
    return chosen;
  }
  const std::optional<x11::WindowClass> named = x11::ClassOfWindow(connection, window, x11::ServerDeadline());
  if (!named) {
    return std::unexpected(x11::ServerSilent());
  }
  const std::optional<PasteKeys> keys = PasteKeysForWindow({named->instance, named->className});
  if (!keys) {
    why = NoPasteKeysFor(named->className) + kLeftToPaste;
  }
  return keys;
}

// A press that quoted, as clipquote does, but pasted nothing: why, unless
// it failed, or had nothing to quote.
PressResult NotPasted(PressResult quoted, const std::string& why) {
  if (quoted.status != ExitStatus::kSuccess) {
    return quoted;
  }
  return Failed(ExitStatus::kNotPasted, why);
}

// The original read, quoted, and kept beside its quoted form; none when
// there is nothing to quote.
std::expected<std::optional<x11::PastedText>, PressResult> ReadForPaste(const x11::XDisplay& display,
                                                                        const x11::ServeAtoms& atoms,
                                                                        x11::PressLock& lock, xcb_window_t focus) {
  auto read = x11::ReadClipboard(display, atoms, [&lock] { lock.ReleaseSelection(); });
  if (!read) {
    return std::unexpected(std::move(read.error()));
  }
  std::optional<x11::ServedText>& found = *read;  // cppcheck-suppress constVariable  // moved from
  if (!found) {
    return std::nullopt;
  }
  x11::ServedText& original = *found;
  std::optional<GrowingBytes> kept = GrowingBytes::CopyOf(original.text);
  if (!kept) {
    return std::unexpected(Failed(ExitStatus::kOutOfMemory, "no memory to keep the original beside the quoted text"));
  }
  return x11::PastedText{std::move(original), std::move(*kept), focus};
}

// Once the serving process owns the clipboard: the keys sent to `focus`,
// unless the focus has moved since the press began; the paste's result.
PressResult SendKeysAndAwaitPaste(xcb_connection_t* connection, xcb_window_t root, xcb_window_t focus, PasteKeys keys,
                                  PasteChannel& channel) {
  const std::optional<xcb_window_t> focusNow = x11::FocusedWindow(connection, root, x11::ServerDeadline());
  if (!focusNow) {
    channel.NoKeys(std::string("the X server did not answer") + kLeftToPaste);
  } else if (*focusNow != focus) {
    channel.NoKeys(std::string("the focus moved before the paste keys went") + kLeftToPaste);
  } else if (const auto sent = x11::SendPasteKeys(connection, keys, x11::ServerDeadline()); !sent) {
    channel.NoKeys(sent.error() + kLeftToPaste);
  } else {
    channel.KeysSent();
  }
  return channel.AwaitResult(kServingSilenceBound);
}

}  // namespace

PressResult PasteX11Clipboard(std::string_view prefix, std::optional<PasteKeys> keys) {
  auto started = x11::StartPress();
  if (!started) {
    return started.error();
  }
  auto& [display, atoms] = *started;
  xcb_connection_t* connection = display.connection.get();
  x11::PrefetchFakeKeys(connection);
  // The window the press was made in, which alone it pastes into.
  const std::optional<xcb_window_t> focus = x11::FocusedWindow(connection, display.root, x11::ServerDeadline());
  if (!focus) {
    return x11::ServerSilent();
  }
  if (*focus == XCB_WINDOW_NONE) {
    return NotPasted(x11::QuoteOn(display, atoms, prefix, kSecretLifetime),
                     std::string("no window had the focus") + kLeftToPaste);
  }
  std::string noKeys;
  const auto pasteKeys = KeysFor(connection, *focus, keys, noKeys);
  if (!pasteKeys) {
    return pasteKeys.error();
  }
  const std::optional<PasteKeys>& keysToSend = *pasteKeys;
  if (!keysToSend) {
    return NotPasted(x11::QuoteOn(display, atoms, prefix, kSecretLifetime), noKeys);
  }
  // Held until the paste has ended, and the clipboard serves what it serves
  // from then on: a press that overlaps this one waits, then reads the
  // original, and pastes it quoted in turn.
  auto lock = x11::PressLock::Take(connection, display.root, atoms);
  if (!lock) {
    return lock.error();
  }
  auto read = ReadForPaste(display, atoms, *lock, *focus);
  if (!read) {
    return read.error();
  }
  std::optional<x11::PastedText>& toPaste = *read;  // cppcheck-suppress constVariable  // moved from
  if (!toPaste) {
    return Succeeded();  // nothing to quote: no keys, the clipboard as it was
  }
  x11::PastedText& pasted = *toPaste;
  auto quoted = QuoteText(std::move(pasted.quoted.text), prefix);
  if (!quoted) {
    return quoted.error();
  }
  pasted.quoted.text = std::move(*quoted);
  std::optional<PasteChannel> channel = PasteChannel::Make();
  if (!channel) {
    return Failed(ExitStatus::kWriteFailed, "no socket could be made to paste through: the clipboard left as it was");
  }
  PressResult owned = x11::ServePastedClipboard(std::move(pasted), kSecretLifetime, *channel);
  if (owned.status != ExitStatus::kSuccess) {
    return owned;
  }
  return SendKeysAndAwaitPaste(connection, display.root, *focus, *keysToSend, *channel);
}

}  // namespace clipquote
