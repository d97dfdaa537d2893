/*
 * Hands each call straight to the Windows function of the same name and returns its result
 * unchanged, keeping no state and checking nothing, so failures reach the caller as Windows
 * reports them.
 */
#include "app/win32.h"

namespace clipquote::win32 {

// The leading :: matters in every body here: without it the name would find the wrapper itself,
// which would then call itself without end.
void WINAPI SetLastError(DWORD error) noexcept { ::SetLastError(error); }
HWND WINAPI GetForegroundWindow() noexcept { return ::GetForegroundWindow(); }
int WINAPI GetClassNameW(HWND window, LPWSTR name, int room) noexcept { return ::GetClassNameW(window, name, room); }
DWORD WINAPI GetWindowThreadProcessId(HWND window, LPDWORD processId) noexcept {
  return ::GetWindowThreadProcessId(window, processId);
}
HWND WINAPI GetOpenClipboardWindow() noexcept { return ::GetOpenClipboardWindow(); }
SHORT WINAPI GetAsyncKeyState(int key) noexcept { return ::GetAsyncKeyState(key); }
UINT WINAPI MapVirtualKeyW(UINT code, UINT mapType) noexcept { return ::MapVirtualKeyW(code, mapType); }
UINT WINAPI SendInput(UINT count, LPINPUT inputs, int size) noexcept { return ::SendInput(count, inputs, size); }
HMODULE WINAPI GetModuleHandleW(LPCWSTR name) noexcept { return ::GetModuleHandleW(name); }
ATOM WINAPI RegisterClassW(const WNDCLASSW* windowClass) noexcept { return ::RegisterClassW(windowClass); }
LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  return ::DefWindowProcW(window, message, wParam, lParam);
}
// With count 2, a result of WAIT_OBJECT_0 + 2 means that input arrived, not that a handle was
// signalled.
DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                       DWORD wakeMask) noexcept {
  return ::MsgWaitForMultipleObjects(count, handles, waitAll, milliseconds, wakeMask);
}
BOOL WINAPI PeekMessageW(LPMSG message, HWND window, UINT first, UINT last, UINT remove) noexcept {
  return ::PeekMessageW(message, window, first, last, remove);
}
LRESULT WINAPI DispatchMessageW(const MSG* message) noexcept { return ::DispatchMessageW(message); }
// An existing name still yields a handle, told apart only by GetLastError, so nothing that could
// change the last error may follow the call.
HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name) noexcept {
  return ::CreateMutexW(attributes, initialOwner, name);
}
BOOL WINAPI ReleaseMutex(HANDLE mutex) noexcept { return ::ReleaseMutex(mutex); }

}  // namespace clipquote::win32
