// A program that copied text and then misbehaves, for the tests of what
// clipquote does with such an owner: see clipboard_owner.h.
#include "tests/windows/clipboard_owner.h"

#include <cstring>
#include <exception>

namespace {

using clipboard_owner::Instructions;
using clipboard_owner::Offer;

// Exit statuses, for a test that finds the program gone.
constexpr int kBadCommandLine = 120;
constexpr int kSetupFailed = 121;

const Instructions* gInstructions = nullptr;
HANDLE gResume = nullptr;
ULONGLONG gEnd = 0;  // the tick at which the program ends itself

DWORD LeftOf(DWORD milliseconds) {
  const ULONGLONG now = GetTickCount64();
  const DWORD left = now >= gEnd ? 0 : static_cast<DWORD>(gEnd - now);
  return milliseconds < left ? milliseconds : left;
}

// Waits as a hung program does: no message is handled meanwhile.
void WaitWithoutMessages(DWORD milliseconds) { WaitForSingleObject(gResume, LeftOf(milliseconds)); }

HGLOBAL TextBlock() {
  const std::u16string text = clipboard_owner::OwnedText(gInstructions->behaviour.lines);
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  if (block != nullptr) {
    std::memcpy(GlobalLock(block), text.data(), bytes - sizeof(char16_t));
    GlobalUnlock(block);
  }
  return block;
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_RENDERFORMAT && wParam == CF_UNICODETEXT) {
    WaitWithoutMessages(gInstructions->behaviour.renderDelayMs);
    HGLOBAL block = TextBlock();
    if (block != nullptr && SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
      GlobalFree(block);  // asked by a reader that has gone
    }
    return 0;
  }
  // WM_RENDERALLFORMATS is left alone: an owner that ends with its text
  // unmade takes the text with it.
  return DefWindowProcW(window, message, wParam, lParam);
}

bool BecomeOwner(HWND window, Offer offer) {
  for (int attempt = 0; !OpenClipboard(window); ++attempt) {
    if (attempt == 500) {
      return false;
    }
    Sleep(10);
  }
  bool offered = EmptyClipboard() != FALSE;
  if (offer == Offer::kDelayed) {
    // Offering without data returns no handle either way: the error tells.
    SetLastError(ERROR_SUCCESS);
    offered = offered && (SetClipboardData(CF_UNICODETEXT, nullptr), GetLastError() == ERROR_SUCCESS);
  } else {
    HGLOBAL block = TextBlock();
    offered = offered && block != nullptr && SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    if (!offered && block != nullptr) {
      GlobalFree(block);
    }
  }
  return CloseClipboard() && offered;
}

void HandlePendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&message);
  }
}

void HandleMessagesUntilTheEnd() {
  for (DWORD left = LeftOf(INFINITE); left != 0; left = LeftOf(INFINITE)) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_ALLINPUT);
    HandlePendingMessages();
  }
}

int Run(const Instructions& instructions) {
  gInstructions = &instructions;
  gEnd = GetTickCount64() + clipboard_owner::kLifetimeMs;
  HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, instructions.readyEvent.c_str());
  gResume = OpenEventW(SYNCHRONIZE, FALSE, instructions.resumeEvent.c_str());
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &OwnerProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"clipboard_owner";
  if (ready == nullptr || gResume == nullptr || RegisterClassW(&windowClass) == 0) {
    return kSetupFailed;
  }
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
  if (window == nullptr || !BecomeOwner(window, instructions.behaviour.offer) || !SetEvent(ready)) {
    return kSetupFailed;
  }
  // A program that hangs was handling its messages until then: Windows
  // and Wine call a window hung only after five seconds without that.
  HandlePendingMessages();
  WaitWithoutMessages(instructions.behaviour.stallMs);
  HandleMessagesUntilTheEnd();
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    const std::optional<Instructions> instructions = clipboard_owner::Parse(argc, argv);
    return instructions ? Run(*instructions) : kBadCommandLine;
  } catch (const std::exception&) {
    return kBadCommandLine;
  }
}
