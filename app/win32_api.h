/*
 * Describes a set of Windows functions as plain function pointers, so that code given a table
 * calls through it and the choice of functions is made at run time. Replacing an entry takes a
 * copy of the real table, since that one is handed out as const.
 */
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace clipquote {

// Every Windows call the program makes, as one table. The shipped program
// uses RealWin32Api(); tests replace single entries to make a call fail.
struct Win32Api {
  // decltype takes each pointer's type from the Windows declaration, calling convention included,
  // so a replacement with another signature doesn't compile. The :: names the Windows function
  // rather than the member being declared.
  decltype(&::GetCommandLineW) GetCommandLineW;
  decltype(&::CreateWindowExW) CreateWindowExW;
  decltype(&::DestroyWindow) DestroyWindow;
  decltype(&::OpenClipboard) OpenClipboard;
  decltype(&::CloseClipboard) CloseClipboard;
  decltype(&::IsClipboardFormatAvailable) IsClipboardFormatAvailable;
  decltype(&::GetClipboardData) GetClipboardData;
  decltype(&::EmptyClipboard) EmptyClipboard;
  decltype(&::SetClipboardData) SetClipboardData;
  decltype(&::RegisterClipboardFormatW) RegisterClipboardFormatW;
  decltype(&::GetClipboardOwner) GetClipboardOwner;
  decltype(&::SendMessageTimeoutW) SendMessageTimeoutW;
  decltype(&::CreateEventW) CreateEventW;
  decltype(&::SetEvent) SetEvent;
  decltype(&::CreateThread) CreateThread;
  decltype(&::WaitForSingleObject) WaitForSingleObject;
  decltype(&::CloseHandle) CloseHandle;
  decltype(&::GetCurrentProcess) GetCurrentProcess;
  decltype(&::TerminateProcess) TerminateProcess;
  decltype(&::GlobalAlloc) GlobalAlloc;
  decltype(&::GlobalFree) GlobalFree;
  decltype(&::GlobalLock) GlobalLock;
  decltype(&::GlobalUnlock) GlobalUnlock;
  decltype(&::GlobalSize) GlobalSize;
  decltype(&::Sleep) Sleep;
  decltype(&::OutputDebugStringW) OutputDebugStringW;
};

// Start from a copy of this: the members have no default values, so a table declared without an
// initialiser holds indeterminate pointers.
const Win32Api& RealWin32Api() noexcept;

}  // namespace clipquote
