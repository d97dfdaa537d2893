#pragma once

#include "app/unique_handle.h"
#include "app/win32.h"

namespace clipquote {

void DestroyMessageWindow(HWND window) noexcept;

// A message-only window, never shown: the clipboard needs an owner window
// for SetClipboardData to succeed after EmptyClipboard.
using MessageWindow = UniqueHandle<HWND, DestroyMessageWindow>;

// An empty MessageWindow when the window cannot be created.
MessageWindow CreateMessageWindow() noexcept;

}  // namespace clipquote
