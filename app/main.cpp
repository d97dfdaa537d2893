#include "app/main.h"

#include <expected>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "app/carried_formats.h"
#include "app/clipboard_block.h"
#include "app/clipboard_text.h"
#include "app/command_line.h"
#include "app/diagnostics.h"
#include "app/global_memory.h"
#include "app/message_window.h"
#include "app/read_deadline.h"
#include "app/scoped_clipboard.h"
#include "quoting/quoting.h"

namespace clipquote {
namespace {

std::u16string_view AsText(const wchar_t* wide) noexcept {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");
  return wide == nullptr ? std::u16string_view() : std::u16string_view(reinterpret_cast<const char16_t*>(wide));
}

// Room for the program's own path: a longer one is not looked for on the
// command line.
constexpr DWORD kPathRoom = 1024;

// The program's own path, in `room`; empty when it does not fit.
std::u16string_view ProgramPath(wchar_t (&room)[kPathRoom]) noexcept {
  const DWORD length = win32::GetModuleFileNameW(nullptr, room, kPathRoom);
  if (length == 0 || length >= kPathRoom) {
    return {};
  }
  return {reinterpret_cast<const char16_t*>(room), length};
}

// As Windows compares file names: ordinally, ignoring case.
bool IsSamePath(std::u16string_view a, std::u16string_view b) noexcept {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");
  return a.size() < kPathRoom && b.size() < kPathRoom &&
         win32::CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                                     reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()),
                                     TRUE) == CSTR_EQUAL;
}

// Bytes for a text of `units` units and its terminating NUL.
std::optional<std::size_t> TextBlockBytes(std::size_t units) noexcept {
  if (units >= std::numeric_limits<std::size_t>::max() / sizeof(char16_t)) {
    return std::nullopt;
  }
  return (units + 1) * sizeof(char16_t);
}

// The clipboard's text, locked in its own block: the view points into it.
struct ClipboardText {
  std::optional<GlobalLockGuard> lock;
  std::u16string_view text;
};

// Read: the clipboard's text; an empty view when there is nothing to quote
// (no text, an empty block, an empty text).
std::expected<ClipboardText, ExitStatus> ReadText(ReadDeadline& deadline) noexcept {
  ClipboardText source;
  if (!win32::IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    return source;
  }
  const std::expected<ClipboardBlock, ExitStatus> block = GetClipboardBlock(CF_UNICODETEXT, deadline);
  if (!block) {
    return std::unexpected(block.error());
  }
  if (block->bytes == 0) {
    return source;
  }
  source.lock.emplace(block->handle);
  if (!*source.lock) {
    return std::unexpected(ExitStatus::kReadFailed);
  }
  source.text = TextInBlock(source.lock->data(), block->bytes);
  return source;
}

// Everything the replacement needs, and everything putting the original back
// would need, so that nothing is left to allocate once the clipboard has been
// emptied (which frees the text's block).
struct Replacement {
  GlobalBlock quoted;
  std::size_t quotedLength = 0;
  // Room for the original text: it is rebuilt from the quoted one only if a
  // write ever fails.
  GlobalBlock roomForOriginal;
  CarriedFormats carried;
};

// Prepare: the quoted text in a block of its own, the room for the original,
// and copies of the formats that go beside the text.
std::expected<Replacement, ExitStatus> PrepareReplacement(std::u16string_view text, std::u16string_view prefix,
                                                          ReadDeadline& deadline) noexcept {
  const std::optional<std::size_t> quotedLength = quoting::QuotedLength(text, prefix);
  const std::optional<std::size_t> quotedBytes = quotedLength ? TextBlockBytes(*quotedLength) : std::nullopt;
  const std::optional<std::size_t> originalBytes = TextBlockBytes(text.size());
  if (!quotedLength || !quotedBytes || !originalBytes) {
    Diagnose("the quoted text would not fit in memory");
    return std::unexpected(ExitStatus::kTooLarge);
  }
  GlobalBlock quoted = AllocateGlobalBlock(*quotedBytes);
  if (!quoted) {
    return std::unexpected(ExitStatus::kOutOfMemory);
  }
  {
    const GlobalLockGuard quotedLock(quoted.get());
    if (!quotedLock) {
      return std::unexpected(ExitStatus::kOutOfMemory);
    }
    auto* const out = static_cast<char16_t*>(quotedLock.data());
    quoting::WriteQuoted(text, prefix, out);
    out[*quotedLength] = u'\0';
  }
  GlobalBlock roomForOriginal = AllocateGlobalBlock(*originalBytes);
  if (!roomForOriginal) {
    return std::unexpected(ExitStatus::kOutOfMemory);
  }
  std::expected<CarriedFormats, ExitStatus> carried = CarriedFormats::Copy(deadline);
  if (!carried) {
    return std::unexpected(carried.error());
  }
  return Replacement{std::move(quoted), *quotedLength, std::move(roomForOriginal), std::move(*carried)};
}

// Rebuilds the original text from the quoted one in the room set aside for it.
bool RebuildOriginal(Replacement& replacement, std::u16string_view prefix) noexcept {
  const GlobalLockGuard from(replacement.quoted.get());
  const GlobalLockGuard to(replacement.roomForOriginal.get());
  if (!from || !to) {
    return false;
  }
  const std::u16string_view quotedText(static_cast<const char16_t*>(from.data()), replacement.quotedLength);
  auto* const out = static_cast<char16_t*>(to.data());
  out[quoting::WriteUnquoted(quotedText, prefix, out)] = u'\0';
  return true;
}

// After a failed write: the original text back on the emptied clipboard,
// beside the formats that describe it, on the terms of Replace.
ExitStatus PutOriginalBack(Replacement& replacement, std::u16string_view prefix) noexcept {
  if (replacement.carried.SetAll() && RebuildOriginal(replacement, prefix)) {
    if (win32::SetClipboardData(CF_UNICODETEXT, replacement.roomForOriginal.get()) != nullptr) {
      replacement.roomForOriginal.Release();
      return ExitStatus::kWriteFailed;
    }
    Diagnose("SetClipboardData failed while putting the original text back");
  }
  if (!win32::EmptyClipboard()) {
    Diagnose("EmptyClipboard failed after the original text could not be put back");
  }
  return ExitStatus::kRestoreFailed;
}

// Replace: the quoted text and the carried formats in place of everything the
// clipboard held, or the original back when that fails. A text never goes
// without a privacy marker it came with, so the markers go first, and
// without all of them the text does not go; a lost locale only costs the
// text its language tag.
ExitStatus Replace(Replacement& replacement, std::u16string_view prefix) noexcept {
  if (!win32::EmptyClipboard()) {
    Diagnose("EmptyClipboard failed");
    return ExitStatus::kNotEmptied;
  }
  if (replacement.carried.SetAll() && win32::SetClipboardData(CF_UNICODETEXT, replacement.quoted.get()) != nullptr) {
    replacement.quoted.Release();
    return ExitStatus::kSuccess;
  }
  Diagnose("SetClipboardData failed");
  return PutOriginalBack(replacement, prefix);
}

ExitStatus QuoteClipboard(std::u16string_view prefix) noexcept {
  const MessageWindow window = CreateMessageWindow();
  if (!window) {
    return ExitStatus::kNoWindow;
  }
  ScopedClipboard clipboard(window.get());
  if (!clipboard.Acquire()) {
    return ExitStatus::kClipboardBusy;
  }
  ReadDeadline reading;
  if (!reading) {
    return ExitStatus::kInternalError;
  }
  std::expected<ClipboardText, ExitStatus> source = ReadText(reading);
  if (!source) {
    return source.error();
  }
  if (source->text.empty()) {
    return ExitStatus::kSuccess;
  }
  std::expected<Replacement, ExitStatus> replacement = PrepareReplacement(source->text, prefix, reading);
  if (!replacement) {
    return replacement.error();
  }
  source->lock.reset();  // emptying the clipboard frees the text's block
  reading.End();
  return Replace(*replacement, prefix);
}

}  // namespace

ExitStatus Main() noexcept {
  wchar_t path[kPathRoom];
  const std::u16string_view prefix =
      quoting::ChoosePrefix(ArgumentText(AsText(win32::GetCommandLineW()), ProgramPath(path), &IsSamePath));
  return QuoteClipboard(prefix);
}

}  // namespace clipquote
