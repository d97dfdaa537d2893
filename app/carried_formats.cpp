#include "app/carried_formats.h"

#include <cstring>
#include <utility>

#include "app/clipboard_block.h"
#include "app/diagnostics.h"
#include "app/privacy_markers.h"

namespace clipquote {
namespace {

// A block of our own with the bytes of the clipboard's block for `id`.
std::expected<GlobalBlock, ExitStatus> CopyBlock(UINT id, ReadDeadline& deadline) noexcept {
  const std::expected<ClipboardBlock, ExitStatus> source = GetClipboardBlock(id, deadline);
  if (!source) {
    return std::unexpected(source.error());
  }
  const SIZE_T bytes = source->bytes;
  GlobalBlock copy = AllocateGlobalBlock(bytes);
  if (!copy) {
    return std::unexpected(ExitStatus::kOutOfMemory);
  }
  if (bytes != 0) {  // an empty block cannot be locked, and has nothing to copy
    const GlobalLockGuard from(source->handle);
    if (!from) {
      return std::unexpected(ExitStatus::kReadFailed);
    }
    const GlobalLockGuard to(copy.get());
    if (!to) {
      return std::unexpected(ExitStatus::kOutOfMemory);
    }
    std::memcpy(to.data(), from.data(), bytes);
  }
  return copy;
}

}  // namespace

std::expected<CarriedFormats, ExitStatus> CarriedFormats::Copy(ReadDeadline& deadline) noexcept {
  std::array<UINT, kMaxFormats> ids{CF_LOCALE};
  for (std::size_t i = 0; i < kMarkerNames.size(); ++i) {
    ids[i + 1] = win32::RegisterClipboardFormatW(kMarkerNames[i]);
    if (ids[i + 1] == 0) {
      // Without its id there is no telling whether the text is marked.
      Diagnose("RegisterClipboardFormatW failed");
      return std::unexpected(ExitStatus::kInternalError);
    }
  }
  CarriedFormats carried;
  for (const UINT id : ids) {
    if (!win32::IsClipboardFormatAvailable(id)) {
      continue;
    }
    std::expected<GlobalBlock, ExitStatus> block = CopyBlock(id, deadline);
    if (!block) {
      return std::unexpected(block.error());
    }
    carried.formats_[carried.count_++] = Format{id, std::move(*block)};
  }
  return carried;
}

bool CarriedFormats::SetAll() noexcept {
  for (std::size_t i = 0; i < count_; ++i) {
    Format& format = formats_[i];
    if (!format.block) {
      continue;  // the clipboard has it already
    }
    if (win32::SetClipboardData(format.id, format.block.get()) == nullptr) {
      Diagnose("SetClipboardData failed for a format kept beside the text");
      continue;
    }
    format.block.Release();
  }
  return AllMarkersSet();
}

bool CarriedFormats::AllMarkersSet() const noexcept {
  for (std::size_t i = 0; i < count_; ++i) {
    // A copy that went to the clipboard is no longer ours.
    if (formats_[i].id != CF_LOCALE && formats_[i].block) {
      return false;
    }
  }
  return true;
}

}  // namespace clipquote
