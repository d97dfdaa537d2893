#include "app/paste_main.h"

#include <cstddef>
#include <expected>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "app/command_line_prefix.h"
#include "app/diagnostics.h"
#include "app/paste_bound.h"
#include "app/paste_keys.h"
#include "app/paste_owner.h"
#include "app/paste_turn.h"
#include "app/privacy_markers.h"
#include "app/read_deadline.h"
#include "app/replacement.h"
#include "app/scoped_clipboard.h"
#include "app/send_paste_keys.h"

namespace clipquote {
namespace {

// The original text and its formats back on the open clipboard, in place of
// the quoted text.
ExitStatus PutOriginal(Replacement& replacement) noexcept {
  if (!win32::EmptyClipboard()) {
    Diagnose("EmptyClipboard failed: the quoted text stays, the original is lost");
    return ExitStatus::kRestoreFailed;
  }
  if (replacement.carried.SetAll() && SetOriginalText(replacement)) {
    return ExitStatus::kSuccess;
  }
  if (!win32::EmptyClipboard()) {
    Diagnose("EmptyClipboard failed after the original text could not be put back");
  }
  return ExitStatus::kRestoreFailed;
}

// Offers `format` to be rendered when read. Success gives no handle to
// tell it by, only no error.
bool OfferUnrendered(UINT format) noexcept {
  win32::SetLastError(ERROR_SUCCESS);
  return win32::SetClipboardData(format, nullptr) != nullptr || win32::GetLastError() == ERROR_SUCCESS;
}

// Read, quote and offer: the quoted text on the clipboard unrendered and
// marked private, and everything needed to give the original back. None
// when there is no text to quote.
std::expected<std::optional<Replacement>, ExitStatus> OfferQuoted(HWND owner, std::u16string_view prefix) noexcept {
  ScopedClipboard clipboard(owner);
  if (!clipboard.Acquire()) {
    return std::unexpected(ExitStatus::kClipboardBusy);
  }
  ReadDeadline reading;
  if (!reading) {
    return std::unexpected(ExitStatus::kInternalError);
  }
  ClipboardText source;
  if (const ExitStatus read = ReadText(reading, source); read != ExitStatus::kSuccess) {
    return std::unexpected(read);
  }
  if (source.text.empty()) {
    return std::nullopt;
  }
  std::optional<Replacement> replacement(std::in_place);
  if (const ExitStatus prepared = PrepareReplacement(source.text, prefix, reading, *replacement);
      prepared != ExitStatus::kSuccess) {
    return std::unexpected(prepared);
  }
  if (!RebuildOriginal(*replacement, prefix)) {
    return std::unexpected(ExitStatus::kOutOfMemory);
  }
  source.lock.reset();  // emptying the clipboard frees the text's block
  reading.End();
  if (!win32::EmptyClipboard()) {
    Diagnose("EmptyClipboard failed");
    return std::unexpected(ExitStatus::kNotEmptied);
  }
  if (!MarkAsPrivate() || !OfferUnrendered(CF_UNICODETEXT)) {
    Diagnose("SetClipboardData failed for the quoted text, unrendered");
    const ExitStatus back = PutOriginal(*replacement);
    return std::unexpected(back == ExitStatus::kSuccess ? ExitStatus::kWriteFailed : back);
  }
  return replacement;
}

// The focused program has the quoted text: the original goes back once it
// has closed the clipboard, unless another program copied meanwhile.
ExitStatus GiveBack(HWND owner, Replacement& replacement) noexcept {
  ScopedClipboard clipboard(owner);
  if (!clipboard.Acquire()) {
    Diagnose("the clipboard stayed busy after the paste: the quoted text stays");
    return ExitStatus::kRestoreFailed;
  }
  if (win32::GetClipboardOwner() != owner) {
    return ExitStatus::kSuccess;  // the newest copy wins
  }
  return PutOriginal(replacement);
}

// Says why nothing was pasted, and where the quoted text is.
void DiagnoseLeftToPaste(const char* why) noexcept {
  const std::string_view left = kLeftToPaste;
  char line[160];
  std::size_t length = 0;
  for (; why[length] != '\0' && length + left.size() + 1 < std::size(line); ++length) {
    line[length] = why[length];
  }
  for (const char unit : left) {
    line[length++] = unit;
  }
  line[length] = '\0';
  Diagnose(line);
}

// Nothing took the paste: the quoted text stays on the clipboard for a paste
// by hand, rendered and with the original's own formats, as clipquote.exe
// leaves it. A newer copy stays as it is.
ExitStatus LeaveQuoted(HWND owner, const PasteOffer& offer, Replacement& replacement, std::u16string_view prefix,
                       const char* why) noexcept {
  DiagnoseLeftToPaste(why);
  // A reader that asked meanwhile holds the clipboard open until it has its
  // text; the paste itself may be among them, once the keys went.
  AwaitPaste(offer, win32::GetTickCount64(), 0);
  if (offer.taken) {
    return GiveBack(owner, replacement);
  }
  ScopedClipboard clipboard(owner);
  if (!clipboard.Acquire()) {
    return ExitStatus::kNotPasted;  // it stays offered, and is rendered as the owner goes
  }
  if (win32::GetClipboardOwner() != owner) {
    return ExitStatus::kNewerCopy;
  }
  const ExitStatus replaced = Replace(replacement, prefix);
  return replaced == ExitStatus::kSuccess ? ExitStatus::kNotPasted : replaced;
}

// Room for a window class's name, which is at most 256 units long.
constexpr int kClassRoom = 257;

PasteKeys KeysFor(HWND window) noexcept {
  wchar_t name[kClassRoom];
  const int length = win32::GetClassNameW(window, name, kClassRoom);
  return PasteKeysForWindowClass(
      {reinterpret_cast<const char16_t*>(name), length > 0 ? static_cast<std::size_t>(length) : 0});
}

ExitStatus Paste(HWND target, std::u16string_view prefix) noexcept {
  // Both outlive the owner window, which may still render the text as it goes.
  PasteOffer offer;
  std::expected<std::optional<Replacement>, ExitStatus> offered;
  const PasteOwner owner = CreatePasteOwner(offer);
  if (!owner) {
    return ExitStatus::kNoWindow;
  }
  offered = OfferQuoted(owner.get(), prefix);
  if (!offered) {
    return offered.error();
  }
  std::optional<Replacement>& kept = *offered;  // cppcheck-suppress constVariable  // its text is handed on
  if (!kept) {
    return ExitStatus::kSuccess;  // nothing to quote, so no keys either
  }
  Replacement& replacement = *kept;
  offer.quoted = &replacement.quoted;
  if (target == nullptr) {
    return LeaveQuoted(owner.get(), offer, replacement, prefix, "no window has the focus");
  }
  win32::GetWindowThreadProcessId(target, &offer.pasterProcess);
  const PasteKeys keys = KeysFor(target);
  if (win32::GetForegroundWindow() != target) {
    return LeaveQuoted(owner.get(), offer, replacement, prefix, "the focus moved before the paste keys went");
  }
  offer.keysSent = true;
  if (!SendPasteKeys(keys)) {
    return LeaveQuoted(owner.get(), offer, replacement, prefix, "the paste keys did not go");
  }
  AwaitPaste(offer, win32::GetTickCount64(), kPasteBoundMs);
  if (offer.taken) {
    return GiveBack(owner.get(), replacement);
  }
  if (offer.emptied) {
    Diagnose("another program copied before the paste: its copy stays");
    return ExitStatus::kNewerCopy;
  }
  return LeaveQuoted(owner.get(), offer, replacement, prefix, "the focused window did not ask for the quoted text");
}

}  // namespace

ExitStatus PasteMain() noexcept {
  const std::u16string_view prefix = CommandLinePrefix();
  PasteTurn turn;
  if (!turn.Take()) {
    return ExitStatus::kClipboardBusy;
  }
  // The window focused when the press began is the only one pasted into.
  return Paste(win32::GetForegroundWindow(), prefix);
}

}  // namespace clipquote
