#include "linux/wayland/paste_wayland_clipboard.h"

#include <memory>
#include <string>
#include <utility>

#include "linux/password_manager_hint.h"
#include "linux/paste_bound.h"
#include "linux/quoted_text.h"
#include "linux/wayland/asked_round_trip.h"
#include "linux/wayland/await_paste.h"
#include "linux/wayland/clipboard_connection.h"
#include "linux/wayland/offered_types.h"
#include "linux/wayland/paste_tools.h"
#include "linux/wayland/press_lock.h"
#include "linux/wayland/read_wayland_clipboard.h"
#include "linux/wayland/serve_wayland_clipboard.h"
#include "linux/wayland/take_clipboard.h"
#include "linux/wayland/wait_bounds.h"

namespace clipquote {
namespace {

using namespace wayland;

Deadline CompositorDeadline() { return std::chrono::steady_clock::now() + kCompositorBound; }

// The press's text, once the press has its own source of it on the
// clipboard: what is served next, and what the press lets go of then.
struct PressTexts {
  GrowingBytes original;
  GrowingBytes quoted;
  std::optional<std::string> hint;
  std::vector<std::string> originalTypes;
};

// The press's own source, which offers the quoted text marked as a secret
// while the paste is awaited, and the transfers it starts. Readers still
// under way when the press ends (a program reading the quoted text beside
// the paste) get the rest from the press before it returns, as from a
// serving process: a reader is never left a text cut short that looks
// whole.
struct PasteSource {
  PasteSource() = default;
  PasteSource(const PasteSource&) = delete;
  PasteSource& operator=(const PasteSource&) = delete;
  ~PasteSource() { transfers.Finish(); }

  OfferedContent offered;
  ReaderTransfers transfers{kOwnerProgressBound};
  std::unique_ptr<ClipboardSource> source;
  // Which content the clipboard's is once this source took it.
  std::uint64_t taken = 0;
};

// `text` served from now on by a process of its own (ServeWaylandClipboard)
// in place of the press's source, which that process lets go of once its
// own is the clipboard's, with the press's other text.
PressResult HandOver(ClipboardConnection& connection, PasteTools& tools, PasteSource& paste, const GrowingBytes& text,
                     const std::optional<std::string>& hint, std::vector<std::string> types, GrowingBytes& unused) {
  tools.Release(CompositorDeadline());
  paste.source->StopAnswering();
  // The serving process leaves the press's transfers to the press.
  ServedAs servedAs{std::move(types), [&paste, &unused] {
                      paste.transfers.Drop();
                      paste.source.reset();
                      unused = GrowingBytes();
                    }};
  return ServeWaylandClipboard(connection, paste.taken, text, hint, kSecretLifetime, servedAs);
}

// The quoted text left on the clipboard as clipquote leaves it (with the
// original's own hint), and kNotPasted with why.
PressResult LeaveQuoted(ClipboardConnection& connection, PasteTools& tools, PasteSource& paste, PressTexts& texts,
                        const std::string& why) {
  const PressResult served = HandOver(connection, tools, paste, texts.quoted, texts.hint, {}, texts.original);
  return served.status == ExitStatus::kSuccess ? Failed(ExitStatus::kNotPasted, why + kLeftToPaste) : served;
}

// The original given back, as its owner offered it: its text types, its
// hint. A copy made since the paste is newer, and stays.
PressResult GiveBack(ClipboardConnection& connection, PasteTools& tools, PasteSource& paste, PressTexts& texts) {
  const PressResult served =
      HandOver(connection, tools, paste, texts.original, texts.hint, texts.originalTypes, texts.quoted);
  return served.status == ExitStatus::kNewerCopy ? Succeeded() : served;
}

// The quoted text on the clipboard from the press's own source, marked as a
// secret so that clipboard histories keep no entry of it; the paste keys
// typed into the window focused at the start, if it still is; then the
// original given back once that window has taken the quoted text.
PressResult PasteQuoted(ClipboardConnection& connection, PasteTools& tools, PressTexts& texts, std::uint64_t read,
                        PasteKeys keys) {
  PasteSource paste;
  for (const std::string_view type : kTextTypes) {
    paste.offered.emplace_back(type, texts.quoted.view());  // cppcheck-suppress useStlAlgorithm
  }
  paste.offered.emplace_back(kPasswordManagerHintType, kSecretHint);
  paste.source = std::make_unique<ClipboardSource>(*connection.globals, paste.offered, paste.transfers);
  AskedRoundTrip lastLook(*connection.display, CompositorDeadline());
  const auto taken = TakeClipboard(connection, *paste.source, read, lastLook, CompositorDeadline());
  if (!taken) {
    return taken.error();
  }
  paste.taken = connection.device->contentsNamed();
  if (!tools.StillFocused()) {
    return LeaveQuoted(connection, tools, paste, texts, "the focus moved to another window before the paste keys");
  }
  if (!tools.SendKeys(keys, *paste.source, CompositorDeadline())) {
    return LeaveQuoted(connection, tools, paste, texts, "the Wayland compositor did not take the paste keys");
  }
  const Deadline askedBy = std::chrono::steady_clock::now() + kPasteBound;
  switch (AwaitPaste(*connection.display, *paste.source, paste.transfers, askedBy)) {
    case PasteEnd::kTaken:
      return GiveBack(connection, tools, paste, texts);
    case PasteEnd::kNotAsked:
      return LeaveQuoted(connection, tools, paste, texts,
                         "the focused window (" + tools.focusedAppId() + ") did not ask for the quoted text within " +
                             std::to_string(kPasteBound.count() / 1000) + " s of the paste keys");
    case PasteEnd::kCancelled:
      return Failed(ExitStatus::kNewerCopy,
                    "another program copied before the focused window took the quoted text: "
                    "its copy kept, nothing given back");
    case PasteEnd::kCompositorGone:
      break;
  }
  return Failed(ExitStatus::kWriteFailed, "the Wayland compositor went while the paste was awaited");
}

}  // namespace

PressResult PasteWaylandClipboard(std::string_view prefix, std::optional<PasteKeys> keys) {
  // Held until the original is given back, or the quoted text left for a
  // paste by hand: an overlapping press reads the original, and pastes too.
  const auto lock = PressLock::Take(kPressLockBound);
  if (!lock) {
    return lock.error();
  }
  auto connection = ConnectToClipboard();
  if (!connection) {
    return connection.error();
  }
  // The focus as the press began: the keys go to that window or to none.
  const std::unique_ptr<PasteTools> tools = PasteTools::Prepare(*connection, CompositorDeadline());
  const std::optional<PasteKeys> pasteKeys = keys ? keys : PasteKeysForWindow({tools->focusedAppId()});
  std::string whyNot = tools->whyNot();
  if (whyNot.empty() && !pasteKeys) {
    whyNot = NoPasteKeysFor(tools->focusedAppId());
  }
  // Read once, quoted as it comes, and kept as it came where it is pasted:
  // the quoted text until the paste, the original after it.
  const bool pasting = whyNot.empty() && pasteKeys;
  QuotedAsRead quoted(prefix);
  GrowingBytes kept;
  auto read = ReadWaylandClipboard(
      *connection, [&](std::string_view part) { return (!pasting || kept.Append(part)) && quoted.Add(part); });
  if (!read) {
    return read.error();
  }
  std::optional<TextRead>& found = *read;  // cppcheck-suppress constVariable  // moved from
  if (!found) {
    return Succeeded();  // nothing to quote, nor to paste: the clipboard stays its owner's
  }
  TextRead& original = *found;
  if (!pasting || !pasteKeys) {
    tools->Release(CompositorDeadline());
    const PressResult served = ServeWaylandClipboard(*connection, original.content, quoted.quoted(),
                                                     std::move(original.hint), kSecretLifetime);
    return served.status == ExitStatus::kSuccess ? Failed(ExitStatus::kNotPasted, whyNot + kLeftToPaste) : served;
  }
  PressTexts texts{std::move(kept), std::move(quoted).TakeQuoted(), std::move(original.hint),
                   std::move(original.textTypes)};
  return PasteQuoted(*connection, *tools, texts, original.content, *pasteKeys);
}

}  // namespace clipquote
