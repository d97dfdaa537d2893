/*
 * Forwards each win32:: call to the Windows function of the same name, with the arguments
 * unchanged and the result handed straight back. The leading :: is what reaches Windows: inside
 * this namespace the bare name would find the wrapper itself and recurse without end. Nothing runs
 * between the Windows call and the return, so the thread's last-error value is still there for a
 * following GetLastError().
 */
#include "app/win32.h"

namespace clipquote::win32 {

LPWSTR GetCommandLineW() noexcept { return ::GetCommandLineW(); }
// A path that doesn't fit is cut short and the result equals `size`; with a buffer of 260, a
// result of 260 means truncated and 0 means failed.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD size) noexcept {
  return ::GetModuleFileNameW(module, path, size);
}
// Equal texts give CSTR_EQUAL, which is 2, not 0 as with wcscmp; 0 means the call failed. A length
// of -1 has Windows count up to the terminating null.
int CompareStringOrdinal(LPCWCH text1, int length1, LPCWCH text2, int length2, BOOL ignoreCase) noexcept {
  return ::CompareStringOrdinal(text1, length1, text2, length2, ignoreCase);
}
DWORD GetLastError() noexcept { return ::GetLastError(); }
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) noexcept {
  return ::CreateWindowExW(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
BOOL DestroyWindow(HWND window) noexcept { return ::DestroyWindow(window); }
// Zero is an ordinary result while another window holds the clipboard; ScopedClipboard::Acquire
// answers it by waiting and trying again.
BOOL OpenClipboard(HWND owner) noexcept { return ::OpenClipboard(owner); }
BOOL CloseClipboard() noexcept { return ::CloseClipboard(); }
BOOL IsClipboardFormatAvailable(UINT format) noexcept { return ::IsClipboardFormatAvailable(format); }
HANDLE GetClipboardData(UINT format) noexcept { return ::GetClipboardData(format); }
BOOL EmptyClipboard() noexcept { return ::EmptyClipboard(); }
// On success the system owns `data`, and the caller must no longer free it; on failure it stays
// the caller's. An owning wrapper therefore gives up its handle only after a non-null result.
HANDLE SetClipboardData(UINT format, HANDLE data) noexcept { return ::SetClipboardData(format, data); }
UINT RegisterClipboardFormatW(LPCWSTR name) noexcept { return ::RegisterClipboardFormatW(name); }
HWND GetClipboardOwner() noexcept { return ::GetClipboardOwner(); }
LRESULT SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                            PDWORD_PTR result) noexcept {
  return ::SendMessageTimeoutW(window, message, wParam, lParam, flags, timeout, result);
}
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name) noexcept {
  return ::CreateEventW(attributes, manualReset, initialState, name);
}
BOOL SetEvent(HANDLE event) noexcept { return ::SetEvent(event); }
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, LPDWORD id) noexcept {
  return ::CreateThread(attributes, stackSize, start, parameter, flags, id);
}
// WAIT_OBJECT_0 is 0, so a successful wait tests as false: compare the result with the WAIT_
// constants.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) noexcept {
  return ::WaitForSingleObject(object, milliseconds);
}
BOOL CloseHandle(HANDLE object) noexcept { return ::CloseHandle(object); }
HANDLE GetCurrentProcess() noexcept { return ::GetCurrentProcess(); }
BOOL TerminateProcess(HANDLE process, UINT exitCode) noexcept { return ::TerminateProcess(process, exitCode); }
DWORD GetCurrentThreadId() noexcept { return ::GetCurrentThreadId(); }
HANDLE OpenThread(DWORD access, BOOL inherit, DWORD threadId) noexcept {
  return ::OpenThread(access, inherit, threadId);
}
BOOL GetThreadTimes(HANDLE thread, LPFILETIME creation, LPFILETIME exit, LPFILETIME kernel, LPFILETIME user) noexcept {
  return ::GetThreadTimes(thread, creation, exit, kernel, user);
}
ULONGLONG GetTickCount64() noexcept { return ::GetTickCount64(); }
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) noexcept { return ::GlobalAlloc(flags, bytes); }
HGLOBAL GlobalFree(HGLOBAL block) noexcept { return ::GlobalFree(block); }
LPVOID GlobalLock(HGLOBAL block) noexcept { return ::GlobalLock(block); }
// Zero is also the result when the last lock is released, so it means failure only if
// GetLastError() is not NO_ERROR.
BOOL GlobalUnlock(HGLOBAL block) noexcept { return ::GlobalUnlock(block); }
SIZE_T GlobalSize(HGLOBAL block) noexcept { return ::GlobalSize(block); }
void Sleep(DWORD milliseconds) noexcept { ::Sleep(milliseconds); }
void OutputDebugStringW(LPCWSTR line) noexcept { ::OutputDebugStringW(line); }

}  // namespace clipquote::win32
