/*
 * Forwards each call to the Windows function of the same name, with arguments and result
 * unchanged. The leading :: is essential: inside this namespace the bare name would find the
 * wrapper itself and recurse without end. No wrapper does anything after its call, so the last
 * error stays as Windows left it and AskOwner can read it after a failed SendMessageTimeoutW.
 */
#include "app/win32.h"

namespace clipquote::win32 {

LPWSTR WINAPI GetCommandLineW() noexcept { return ::GetCommandLineW(); }
DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD size) noexcept {
  return ::GetModuleFileNameW(module, path, size);
}
// Equal texts give CSTR_EQUAL, which is 2, and 0 means failure, so the result is no truth value.
int WINAPI CompareStringOrdinal(LPCWCH text1, int length1, LPCWCH text2, int length2, BOOL ignoreCase) noexcept {
  return ::CompareStringOrdinal(text1, length1, text2, length2, ignoreCase);
}
DWORD WINAPI GetLastError() noexcept { return ::GetLastError(); }
HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) noexcept {
  return ::CreateWindowExW(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
BOOL WINAPI DestroyWindow(HWND window) noexcept { return ::DestroyWindow(window); }
BOOL WINAPI OpenClipboard(HWND owner) noexcept { return ::OpenClipboard(owner); }
BOOL WINAPI CloseClipboard() noexcept { return ::CloseClipboard(); }
BOOL WINAPI IsClipboardFormatAvailable(UINT format) noexcept { return ::IsClipboardFormatAvailable(format); }
// The handle stays the clipboard's and must not be freed. The call can block while the owner
// renders, which is why reads are bracketed by ReadDeadline::Wait.
HANDLE WINAPI GetClipboardData(UINT format) noexcept { return ::GetClipboardData(format); }
// Ownership passes to the window that the clipboard was opened with.
BOOL WINAPI EmptyClipboard() noexcept { return ::EmptyClipboard(); }
HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) noexcept { return ::SetClipboardData(format, data); }
UINT WINAPI RegisterClipboardFormatW(LPCWSTR name) noexcept { return ::RegisterClipboardFormatW(name); }
HWND WINAPI GetClipboardOwner() noexcept { return ::GetClipboardOwner(); }
// Zero covers a timeout as well as a refusal; only the last error tells them apart.
LRESULT WINAPI SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                                   PDWORD_PTR result) noexcept {
  return ::SendMessageTimeoutW(window, message, wParam, lParam, flags, timeout, result);
}
HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                           LPCWSTR name) noexcept {
  return ::CreateEventW(attributes, manualReset, initialState, name);
}
BOOL WINAPI SetEvent(HANDLE event) noexcept { return ::SetEvent(event); }
HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                           LPVOID parameter, DWORD flags, LPDWORD id) noexcept {
  return ::CreateThread(attributes, stackSize, start, parameter, flags, id);
}
DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds) noexcept {
  return ::WaitForSingleObject(object, milliseconds);
}
BOOL WINAPI CloseHandle(HANDLE object) noexcept { return ::CloseHandle(object); }
// This is a pseudo handle, which needs no CloseHandle.
HANDLE WINAPI GetCurrentProcess() noexcept { return ::GetCurrentProcess(); }
BOOL WINAPI TerminateProcess(HANDLE process, UINT exitCode) noexcept { return ::TerminateProcess(process, exitCode); }
DWORD WINAPI GetCurrentThreadId() noexcept { return ::GetCurrentThreadId(); }
HANDLE WINAPI OpenThread(DWORD access, BOOL inherit, DWORD threadId) noexcept {
  return ::OpenThread(access, inherit, threadId);
}
BOOL WINAPI GetThreadTimes(HANDLE thread, LPFILETIME creation, LPFILETIME exit, LPFILETIME kernel,
                           LPFILETIME user) noexcept {
  return ::GetThreadTimes(thread, creation, exit, kernel, user);
}
ULONGLONG WINAPI GetTickCount64() noexcept { return ::GetTickCount64(); }
HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) noexcept { return ::GlobalAlloc(flags, bytes); }
// Null means success here, the reverse of GlobalAlloc.
HGLOBAL WINAPI GlobalFree(HGLOBAL block) noexcept { return ::GlobalFree(block); }
LPVOID WINAPI GlobalLock(HGLOBAL block) noexcept { return ::GlobalLock(block); }
// FALSE is also the normal result when the last lock goes; it is a failure only if the last error
// is not NO_ERROR.
BOOL WINAPI GlobalUnlock(HGLOBAL block) noexcept { return ::GlobalUnlock(block); }
// The size may exceed what was asked for, so it bounds a text but does not give its length.
SIZE_T WINAPI GlobalSize(HGLOBAL block) noexcept { return ::GlobalSize(block); }
void WINAPI Sleep(DWORD milliseconds) noexcept { ::Sleep(milliseconds); }
void WINAPI OutputDebugStringW(LPCWSTR line) noexcept { ::OutputDebugStringW(line); }

}  // namespace clipquote::win32
