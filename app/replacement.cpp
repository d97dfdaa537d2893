/*
 * Swaps the clipboard's text for its quoted form and can undo the swap, all within one session of
 * the open clipboard. ReadText yields a view into the clipboard's own block, PrepareReplacement
 * builds from it what the swap needs, and Replace then empties the clipboard and fills it. The
 * order matters: emptying frees the block that the view points into, so from then on the text
 * survives only in quoted form, and RebuildOriginal has to derive it from there.
 */
#include "app/replacement.h"

#include <limits>
#include <utility>

#include "app/clipboard_block.h"
#include "app/clipboard_text.h"
#include "app/diagnostics.h"
#include "quoting/quoting.h"

namespace clipquote {
namespace {

// Bytes for a text of `units` units and its terminating NUL.
std::optional<std::size_t> TextBlockBytes(std::size_t units) noexcept {
  // Neither the sum nor the product below may wrap. A text of 5 units takes 12 bytes; with a
  // 64-bit size_t the largest count let through is 2^63 - 2.
  if (units >= std::numeric_limits<std::size_t>::max() / sizeof(char16_t)) {
    return std::nullopt;
  }
  return (units + 1) * sizeof(char16_t);
}

// After a failed write: the original text back on the emptied clipboard,
// beside the formats that describe it, on the terms of Replace.
ExitStatus PutOriginalBack(Replacement& replacement, std::u16string_view prefix) noexcept {
  if (replacement.carried.SetAll() && RebuildOriginal(replacement, prefix)) {
    if (SetOriginalText(replacement)) {
      return ExitStatus::kWriteFailed;
    }
  }
  // Formats set before the failure must not stay behind without their text.
  if (!win32::EmptyClipboard()) {
    Diagnose("EmptyClipboard failed after the original text could not be put back");
  }
  return ExitStatus::kRestoreFailed;
}

}  // namespace

ExitStatus ReadText(ReadDeadline& deadline, ClipboardText& source) noexcept {
  if (!win32::IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    return ExitStatus::kSuccess;
  }
  const std::expected<ClipboardBlock, ExitStatus> block = GetClipboardBlock(CF_UNICODETEXT, deadline);
  if (!block) {
    return block.error();
  }
  if (block->bytes == 0) {
    return ExitStatus::kSuccess;
  }
  // The lock lives in the caller's struct, since the view must stay valid after this returns.
  source.lock.emplace(block->handle);
  if (!*source.lock) {
    return ExitStatus::kReadFailed;
  }
  source.text = TextInBlock(source.lock->data(), block->bytes);
  return ExitStatus::kSuccess;
}

ExitStatus PrepareReplacement(std::u16string_view text, std::u16string_view prefix, ReadDeadline& deadline,
                              Replacement& replacement) noexcept {
  const std::optional<std::size_t> quotedLength = quoting::QuotedLength(text, prefix);
  const std::optional<std::size_t> quotedBytes = quotedLength ? TextBlockBytes(*quotedLength) : std::nullopt;
  const std::optional<std::size_t> originalBytes = TextBlockBytes(text.size());
  if (!quotedLength || !quotedBytes || !originalBytes) {
    Diagnose("the quoted text would not fit in memory");
    return ExitStatus::kTooLarge;
  }
  replacement.quoted = AllocateGlobalBlock(*quotedBytes);
  if (!replacement.quoted) {
    return ExitStatus::kOutOfMemory;
  }
  {
    // The scope unlocks the block before it can go to the clipboard.
    const GlobalLockGuard quotedLock(replacement.quoted.get());
    if (!quotedLock) {
      return ExitStatus::kOutOfMemory;
    }
    auto* const out = static_cast<char16_t*>(quotedLock.data());
    quoting::WriteQuoted(text, prefix, out);
    out[*quotedLength] = u'\0';
  }
  replacement.quotedLength = *quotedLength;
  replacement.roomForOriginal = AllocateGlobalBlock(*originalBytes);
  if (!replacement.roomForOriginal) {
    return ExitStatus::kOutOfMemory;
  }
  // Copied while the clipboard still holds these formats; reading them may wait on the owner,
  // hence the deadline.
  std::expected<CarriedFormats, ExitStatus> carried = CarriedFormats::Copy(deadline);
  if (!carried) {
    return carried.error();
  }
  replacement.carried = std::move(*carried);
  return ExitStatus::kSuccess;
}

bool RebuildOriginal(Replacement& replacement, std::u16string_view prefix) noexcept {
  const GlobalLockGuard from(replacement.quoted.get());
  const GlobalLockGuard to(replacement.roomForOriginal.get());
  if (!from || !to) {
    return false;
  }
  const std::u16string_view quotedText(static_cast<const char16_t*>(from.data()), replacement.quotedLength);
  auto* const out = static_cast<char16_t*>(to.data());
  // The count of units written is also the index of the NUL, for which the room has one unit
  // spare.
  out[quoting::WriteUnquoted(quotedText, prefix, out)] = u'\0';
  return true;
}

bool SetOriginalText(Replacement& replacement) noexcept {
  if (win32::SetClipboardData(CF_UNICODETEXT, replacement.roomForOriginal.get()) == nullptr) {
    Diagnose("SetClipboardData failed while putting the original text back");
    return false;
  }
  // Windows owns the block after a successful call; after a failed one it stays with the
  // replacement.
  replacement.roomForOriginal.Release();
  return true;
}

// A text never goes without a privacy marker it came with, so the markers go
// first, and without all of them the text does not go; a lost locale only
// costs the text its language tag.
ExitStatus Replace(Replacement& replacement, std::u16string_view prefix) noexcept {
  if (!win32::EmptyClipboard()) {
    Diagnose("EmptyClipboard failed");
    return ExitStatus::kNotEmptied;
  }
  if (replacement.carried.SetAll() && win32::SetClipboardData(CF_UNICODETEXT, replacement.quoted.get()) != nullptr) {
    replacement.quoted.Release();
    return ExitStatus::kSuccess;
  }
  // The quoted block is released only on success, so PutOriginalBack can still read it.
  Diagnose("SetClipboardData failed");
  return PutOriginalBack(replacement, prefix);
}

}  // namespace clipquote
