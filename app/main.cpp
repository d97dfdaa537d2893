#include "app/main.h"

#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/clipboard_text.h"
#include "app/command_line.h"
#include "app/diagnostics.h"
#include "app/global_memory.h"
#include "app/message_window.h"
#include "app/scoped_clipboard.h"
#include "quoting/quoting.h"

namespace clipquote {
namespace {

std::u16string_view AsText(const wchar_t* wide) noexcept {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");
  return wide == nullptr ? std::u16string_view() : std::u16string_view(reinterpret_cast<const char16_t*>(wide));
}

// Bytes for a text of `units` units and its terminating NUL.
std::optional<std::size_t> TextBlockBytes(std::size_t units) noexcept {
  if (units >= std::numeric_limits<std::size_t>::max() / sizeof(char16_t)) {
    return std::nullopt;
  }
  return (units + 1) * sizeof(char16_t);
}

struct LocaleCopy {
  ExitStatus status = ExitStatus::kSuccess;
  GlobalBlock block;  // empty when the clipboard has no locale
};

// The clipboard's CF_LOCALE in a block of our own, to go back beside the new
// text: programs that read the ANSI text convert it with that code page.
LocaleCopy CopyLocale(const Win32Api& api) noexcept {
  LocaleCopy copy;
  if (!api.IsClipboardFormatAvailable(CF_LOCALE)) {
    return copy;
  }
  HANDLE source = api.GetClipboardData(CF_LOCALE);
  if (source == nullptr) {
    Diagnose(api, L"GetClipboardData(CF_LOCALE) failed");
    copy.status = ExitStatus::kReadFailed;
    return copy;
  }
  GlobalLockGuard sourceLock(api, source);
  if (!sourceLock || api.GlobalSize(source) < sizeof(LCID)) {
    copy.status = ExitStatus::kReadFailed;
    return copy;
  }
  GlobalBlock block(api, sizeof(LCID));
  if (!block) {
    copy.status = ExitStatus::kOutOfMemory;
    return copy;
  }
  GlobalLockGuard targetLock(api, block.get());
  if (!targetLock) {
    copy.status = ExitStatus::kOutOfMemory;
    return copy;
  }
  std::memcpy(targetLock.data(), sourceLock.data(), sizeof(LCID));
  targetLock.Unlock();
  copy.block = std::move(block);
  return copy;
}

// After a failed write: rebuilds the original text from the quoted one into
// the block set aside for it, and puts it on the emptied clipboard, with the
// locale when that is still ours to hand over.
bool PutOriginalBack(const Win32Api& api, const GlobalBlock& quoted, std::size_t quotedLength, GlobalBlock& original,
                     GlobalBlock& locale, std::u16string_view prefix) noexcept {
  {
    GlobalLockGuard from(api, quoted.get());
    GlobalLockGuard to(api, original.get());
    if (!from || !to) {
      return false;
    }
    const std::u16string_view quotedText(static_cast<const char16_t*>(from.data()), quotedLength);
    auto* const out = static_cast<char16_t*>(to.data());
    out[quoting::WriteUnquoted(quotedText, prefix, out)] = u'\0';
  }
  if (api.SetClipboardData(CF_UNICODETEXT, original.get()) == nullptr) {
    Diagnose(api, L"SetClipboardData failed while putting the original text back");
    return false;
  }
  original.Release();
  if (locale && api.SetClipboardData(CF_LOCALE, locale.get()) != nullptr) {
    locale.Release();
  }
  return true;
}

ExitStatus QuoteClipboard(const Win32Api& api, std::u16string_view prefix) noexcept {
  const MessageWindow window(api);
  if (!window) {
    return ExitStatus::kNoWindow;
  }
  ScopedClipboard clipboard(api, window.get());
  if (!clipboard.Acquire()) {
    return ExitStatus::kClipboardBusy;
  }
  if (!api.IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    return ExitStatus::kSuccess;
  }
  HANDLE source = api.GetClipboardData(CF_UNICODETEXT);
  if (source == nullptr) {
    Diagnose(api, L"GetClipboardData failed");
    return ExitStatus::kReadFailed;
  }
  // GlobalSize returns zero for an empty block and on failure alike.
  ::SetLastError(ERROR_SUCCESS);
  const SIZE_T sourceBytes = api.GlobalSize(source);
  if (sourceBytes == 0) {
    if (::GetLastError() != ERROR_SUCCESS) {
      Diagnose(api, L"GlobalSize failed");
      return ExitStatus::kReadFailed;
    }
    return ExitStatus::kSuccess;
  }
  GlobalLockGuard sourceLock(api, source);
  if (!sourceLock) {
    return ExitStatus::kReadFailed;
  }
  const std::u16string_view text = TextInBlock(sourceLock.data(), sourceBytes);
  if (text.empty()) {
    return ExitStatus::kSuccess;
  }

  const std::optional<std::size_t> quotedLength = quoting::QuotedLength(text, prefix);
  const std::optional<std::size_t> quotedBytes = quotedLength ? TextBlockBytes(*quotedLength) : std::nullopt;
  if (!quotedBytes) {
    Diagnose(api, L"the quoted text would not fit in memory");
    return ExitStatus::kTooLarge;
  }
  GlobalBlock quoted(api, *quotedBytes);
  if (!quoted) {
    return ExitStatus::kOutOfMemory;
  }
  {
    GlobalLockGuard quotedLock(api, quoted.get());
    if (!quotedLock) {
      return ExitStatus::kOutOfMemory;
    }
    auto* const out = static_cast<char16_t*>(quotedLock.data());
    quoting::WriteQuoted(text, prefix, out);
    out[*quotedLength] = u'\0';
  }
  // Emptying the clipboard frees the source block, so everything a failed
  // write needs to put the original back is set aside first. The original is
  // rebuilt from the quoted text only if that is ever needed.
  GlobalBlock original(api, *TextBlockBytes(text.size()));
  if (!original) {
    return ExitStatus::kOutOfMemory;
  }
  LocaleCopy locale = CopyLocale(api);
  if (locale.status != ExitStatus::kSuccess) {
    return locale.status;
  }
  sourceLock.Unlock();

  if (!api.EmptyClipboard()) {
    Diagnose(api, L"EmptyClipboard failed");
    return ExitStatus::kWriteFailed;
  }
  const bool localeSet = !locale.block || api.SetClipboardData(CF_LOCALE, locale.block.get()) != nullptr;
  if (localeSet) {
    locale.block.Release();
  }
  if (localeSet && api.SetClipboardData(CF_UNICODETEXT, quoted.get()) != nullptr) {
    quoted.Release();
    return ExitStatus::kSuccess;
  }
  Diagnose(api, L"SetClipboardData failed");
  return PutOriginalBack(api, quoted, *quotedLength, original, locale.block, prefix) ? ExitStatus::kWriteFailed
                                                                                     : ExitStatus::kRestoreFailed;
}

}  // namespace

ExitStatus Main(const Win32Api& api) noexcept {
  try {
    const std::u16string prefix = quoting::ChoosePrefix(std::u16string(ArgumentText(AsText(api.GetCommandLineW()))));
    return QuoteClipboard(api, prefix);
  } catch (const std::bad_alloc&) {
    Diagnose(api, L"out of memory");
    return ExitStatus::kOutOfMemory;
  } catch (...) {
    Diagnose(api, L"unexpected failure");
    return ExitStatus::kInternalError;
  }
}

}  // namespace clipquote
