#include "app/win32.h"

namespace clipquote::win32 {

void SetLastError(DWORD error) noexcept { ::SetLastError(error); }
HWND GetForegroundWindow() noexcept { return ::GetForegroundWindow(); }
int GetClassNameW(HWND window, LPWSTR name, int room) noexcept { return ::GetClassNameW(window, name, room); }
DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) noexcept {
  return ::GetWindowThreadProcessId(window, processId);
}
HWND GetOpenClipboardWindow() noexcept { return ::GetOpenClipboardWindow(); }
SHORT GetAsyncKeyState(int key) noexcept { return ::GetAsyncKeyState(key); }
UINT MapVirtualKeyW(UINT code, UINT mapType) noexcept { return ::MapVirtualKeyW(code, mapType); }
UINT SendInput(UINT count, LPINPUT inputs, int size) noexcept { return ::SendInput(count, inputs, size); }
HMODULE GetModuleHandleW(LPCWSTR name) noexcept { return ::GetModuleHandleW(name); }
ATOM RegisterClassW(const WNDCLASSW* windowClass) noexcept { return ::RegisterClassW(windowClass); }
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  return ::DefWindowProcW(window, message, wParam, lParam);
}
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask) noexcept {
  return ::MsgWaitForMultipleObjects(count, handles, waitAll, milliseconds, wakeMask);
}
BOOL PeekMessageW(LPMSG message, HWND window, UINT first, UINT last, UINT remove) noexcept {
  return ::PeekMessageW(message, window, first, last, remove);
}
LRESULT DispatchMessageW(const MSG* message) noexcept { return ::DispatchMessageW(message); }
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name) noexcept {
  return ::CreateMutexW(attributes, initialOwner, name);
}
BOOL ReleaseMutex(HANDLE mutex) noexcept { return ::ReleaseMutex(mutex); }

}  // namespace clipquote::win32
