#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// Every Windows call the program makes. clipquote.exe links the definitions
// in win32.cpp, which only call Windows; the fault-injection test links its
// own, which fail on demand, and a call it does not define fails its link.
// They take their arguments as Windows' own functions do (WINAPI): each of
// win32.cpp is then one jump to Windows, with no copy of its arguments.
namespace clipquote::win32 {

LPWSTR WINAPI GetCommandLineW() noexcept;
DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD size) noexcept;
int WINAPI CompareStringOrdinal(LPCWCH text1, int length1, LPCWCH text2, int length2, BOOL ignoreCase) noexcept;
DWORD WINAPI GetLastError() noexcept;
HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) noexcept;
BOOL WINAPI DestroyWindow(HWND window) noexcept;
BOOL WINAPI OpenClipboard(HWND owner) noexcept;
BOOL WINAPI CloseClipboard() noexcept;
BOOL WINAPI IsClipboardFormatAvailable(UINT format) noexcept;
HANDLE WINAPI GetClipboardData(UINT format) noexcept;
BOOL WINAPI EmptyClipboard() noexcept;
HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) noexcept;
UINT WINAPI RegisterClipboardFormatW(LPCWSTR name) noexcept;
HWND WINAPI GetClipboardOwner() noexcept;
LRESULT WINAPI SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                                   PDWORD_PTR result) noexcept;
HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                           LPCWSTR name) noexcept;
BOOL WINAPI SetEvent(HANDLE event) noexcept;
HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                           LPVOID parameter, DWORD flags, LPDWORD id) noexcept;
DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds) noexcept;
BOOL WINAPI CloseHandle(HANDLE object) noexcept;
HANDLE WINAPI GetCurrentProcess() noexcept;
BOOL WINAPI TerminateProcess(HANDLE process, UINT exitCode) noexcept;
DWORD WINAPI GetCurrentThreadId() noexcept;
HANDLE WINAPI OpenThread(DWORD access, BOOL inherit, DWORD threadId) noexcept;
BOOL WINAPI GetThreadTimes(HANDLE thread, LPFILETIME creation, LPFILETIME exit, LPFILETIME kernel,
                           LPFILETIME user) noexcept;
ULONGLONG WINAPI GetTickCount64() noexcept;
HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) noexcept;
HGLOBAL WINAPI GlobalFree(HGLOBAL block) noexcept;
LPVOID WINAPI GlobalLock(HGLOBAL block) noexcept;
BOOL WINAPI GlobalUnlock(HGLOBAL block) noexcept;
SIZE_T WINAPI GlobalSize(HGLOBAL block) noexcept;
void WINAPI Sleep(DWORD milliseconds) noexcept;
void WINAPI OutputDebugStringW(LPCWSTR line) noexcept;

// clipquote-paste's own calls, defined in win32_paste.cpp: clipquote.exe
// links none of them, nor imports what they call.
void WINAPI SetLastError(DWORD error) noexcept;
HWND WINAPI GetForegroundWindow() noexcept;
int WINAPI GetClassNameW(HWND window, LPWSTR name, int room) noexcept;
DWORD WINAPI GetWindowThreadProcessId(HWND window, LPDWORD processId) noexcept;
HWND WINAPI GetOpenClipboardWindow() noexcept;
SHORT WINAPI GetAsyncKeyState(int key) noexcept;
UINT WINAPI MapVirtualKeyW(UINT code, UINT mapType) noexcept;
UINT WINAPI SendInput(UINT count, LPINPUT inputs, int size) noexcept;
HMODULE WINAPI GetModuleHandleW(LPCWSTR name) noexcept;
ATOM WINAPI RegisterClassW(const WNDCLASSW* windowClass) noexcept;
LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                       DWORD wakeMask) noexcept;
BOOL WINAPI PeekMessageW(LPMSG message, HWND window, UINT first, UINT last, UINT remove) noexcept;
LRESULT WINAPI DispatchMessageW(const MSG* message) noexcept;
HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name) noexcept;
BOOL WINAPI ReleaseMutex(HANDLE mutex) noexcept;

}  // namespace clipquote::win32
