#pragma once

#include <array>

namespace clipquote {

// Registered by Windows for clipboard history and cloud sync ("do not keep
// this"; the two DWORDs: 0 = not into history, not to the cloud), and the
// older marker that third-party clipboard tools honour.
inline constexpr std::array<const wchar_t*, 4> kMarkerNames = {
    L"ExcludeClipboardContentFromMonitorProcessing",
    L"CanIncludeInClipboardHistory",
    L"CanUploadToCloudClipboard",
    L"Clipboard Viewer Ignore",
};

// Puts every privacy marker on the open clipboard, which the caller has
// emptied, as a password manager does for a secret: clipboard history,
// cloud sync and clipboard viewers leave the text alone. True when all went.
bool MarkAsPrivate() noexcept;

}  // namespace clipquote
