#include "app/win32.h"

namespace clipquote::win32 {

LPWSTR GetCommandLineW() noexcept { return ::GetCommandLineW(); }
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) noexcept {
  return ::CreateWindowExW(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
BOOL DestroyWindow(HWND window) noexcept { return ::DestroyWindow(window); }
BOOL OpenClipboard(HWND owner) noexcept { return ::OpenClipboard(owner); }
BOOL CloseClipboard() noexcept { return ::CloseClipboard(); }
BOOL IsClipboardFormatAvailable(UINT format) noexcept { return ::IsClipboardFormatAvailable(format); }
HANDLE GetClipboardData(UINT format) noexcept { return ::GetClipboardData(format); }
BOOL EmptyClipboard() noexcept { return ::EmptyClipboard(); }
HANDLE SetClipboardData(UINT format, HANDLE data) noexcept { return ::SetClipboardData(format, data); }
UINT RegisterClipboardFormatW(LPCWSTR name) noexcept { return ::RegisterClipboardFormatW(name); }
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) noexcept { return ::GlobalAlloc(flags, bytes); }
HGLOBAL GlobalFree(HGLOBAL block) noexcept { return ::GlobalFree(block); }
LPVOID GlobalLock(HGLOBAL block) noexcept { return ::GlobalLock(block); }
BOOL GlobalUnlock(HGLOBAL block) noexcept { return ::GlobalUnlock(block); }
SIZE_T GlobalSize(HGLOBAL block) noexcept { return ::GlobalSize(block); }
void Sleep(DWORD milliseconds) noexcept { ::Sleep(milliseconds); }
void OutputDebugStringW(LPCWSTR line) noexcept { ::OutputDebugStringW(line); }

}  // namespace clipquote::win32
