/*
 * Fills one table with the addresses of the real Windows functions and hands out a reference to
 * it. The table is built on the first call and is const, so all callers share the same unchanging
 * entries.
 */
#include "app/win32_api.h"

namespace clipquote {

const Win32Api& RealWin32Api() noexcept {
  // Designated initialisers must follow the order of the struct's members. An entry left out would
  // still compile but be a null pointer, and calling through it would crash.
  static const Win32Api kApi{
      .GetCommandLineW = ::GetCommandLineW,
      .CreateWindowExW = ::CreateWindowExW,
      .DestroyWindow = ::DestroyWindow,
      .OpenClipboard = ::OpenClipboard,
      .CloseClipboard = ::CloseClipboard,
      .IsClipboardFormatAvailable = ::IsClipboardFormatAvailable,
      .GetClipboardData = ::GetClipboardData,
      .EmptyClipboard = ::EmptyClipboard,
      .SetClipboardData = ::SetClipboardData,
      .RegisterClipboardFormatW = ::RegisterClipboardFormatW,
      .GetClipboardOwner = ::GetClipboardOwner,
      .SendMessageTimeoutW = ::SendMessageTimeoutW,
      .CreateEventW = ::CreateEventW,
      .SetEvent = ::SetEvent,
      .CreateThread = ::CreateThread,
      .WaitForSingleObject = ::WaitForSingleObject,
      .CloseHandle = ::CloseHandle,
      .GetCurrentProcess = ::GetCurrentProcess,
      .TerminateProcess = ::TerminateProcess,
      .GlobalAlloc = ::GlobalAlloc,
      .GlobalFree = ::GlobalFree,
      .GlobalLock = ::GlobalLock,
      .GlobalUnlock = ::GlobalUnlock,
      .GlobalSize = ::GlobalSize,
      .Sleep = ::Sleep,
      .OutputDebugStringW = ::OutputDebugStringW,
  };
  // The static outlives this call, so the reference stays valid for callers that keep it.
  return kApi;
}

}  // namespace clipquote
