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
namespace clipquote::win32 {

LPWSTR GetCommandLineW() noexcept;
DWORD GetModuleFileNameW(HMODULE module, LPWSTR path, DWORD size) noexcept;
int CompareStringOrdinal(LPCWCH text1, int length1, LPCWCH text2, int length2, BOOL ignoreCase) noexcept;
DWORD GetLastError() noexcept;
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) noexcept;
BOOL DestroyWindow(HWND window) noexcept;
BOOL OpenClipboard(HWND owner) noexcept;
BOOL CloseClipboard() noexcept;
BOOL IsClipboardFormatAvailable(UINT format) noexcept;
HANDLE GetClipboardData(UINT format) noexcept;
BOOL EmptyClipboard() noexcept;
HANDLE SetClipboardData(UINT format, HANDLE data) noexcept;
UINT RegisterClipboardFormatW(LPCWSTR name) noexcept;
HWND GetClipboardOwner() noexcept;
LRESULT SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                            PDWORD_PTR result) noexcept;
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name) noexcept;
BOOL SetEvent(HANDLE event) noexcept;
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, LPDWORD id) noexcept;
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) noexcept;
BOOL CloseHandle(HANDLE object) noexcept;
HANDLE GetCurrentProcess() noexcept;
BOOL TerminateProcess(HANDLE process, UINT exitCode) noexcept;
DWORD GetCurrentThreadId() noexcept;
HANDLE OpenThread(DWORD access, BOOL inherit, DWORD threadId) noexcept;
BOOL GetThreadTimes(HANDLE thread, LPFILETIME creation, LPFILETIME exit, LPFILETIME kernel, LPFILETIME user) noexcept;
ULONGLONG GetTickCount64() noexcept;
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) noexcept;
HGLOBAL GlobalFree(HGLOBAL block) noexcept;
LPVOID GlobalLock(HGLOBAL block) noexcept;
BOOL GlobalUnlock(HGLOBAL block) noexcept;
SIZE_T GlobalSize(HGLOBAL block) noexcept;
void Sleep(DWORD milliseconds) noexcept;
void OutputDebugStringW(LPCWSTR line) noexcept;

// clipquote-paste's own calls, defined in win32_paste.cpp: clipquote.exe
// links none of them, nor imports what they call.
void SetLastError(DWORD error) noexcept;
HWND GetForegroundWindow() noexcept;
int GetClassNameW(HWND window, LPWSTR name, int room) noexcept;
DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) noexcept;
HWND GetOpenClipboardWindow() noexcept;
SHORT GetAsyncKeyState(int key) noexcept;
UINT MapVirtualKeyW(UINT code, UINT mapType) noexcept;
UINT SendInput(UINT count, LPINPUT inputs, int size) noexcept;
HMODULE GetModuleHandleW(LPCWSTR name) noexcept;
ATOM RegisterClassW(const WNDCLASSW* windowClass) noexcept;
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask) noexcept;
BOOL PeekMessageW(LPMSG message, HWND window, UINT first, UINT last, UINT remove) noexcept;
LRESULT DispatchMessageW(const MSG* message) noexcept;
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name) noexcept;
BOOL ReleaseMutex(HANDLE mutex) noexcept;

}  // namespace clipquote::win32
