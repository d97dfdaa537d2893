#include "app/paste_owner.h"

#include "app/diagnostics.h"

namespace clipquote {
namespace {

// The offer of this process's one owner window, set before it is made.
PasteOffer* theOffer = nullptr;

constexpr const wchar_t* kOwnerClass = L"clipquote-paste owner";

// Whether the program that has the clipboard open, reading, is the one the
// keys went to. A program that opened it without a window cannot be told
// apart, and counts as the paster: the keys have just gone to it, and
// clipboard histories keep off a text marked as this one is.
bool AskedByPaster(const PasteOffer& offer) noexcept {
  const HWND reader = win32::GetOpenClipboardWindow();
  if (reader == nullptr) {
    return true;
  }
  DWORD process = 0;
  win32::GetWindowThreadProcessId(reader, &process);
  return process == offer.pasterProcess;
}

// Puts the quoted text on the clipboard; true when it went, and is the
// clipboard's from then on.
bool Render(GlobalBlock& quoted) noexcept {
  if (!quoted || win32::SetClipboardData(CF_UNICODETEXT, quoted.get()) == nullptr) {
    Diagnose("SetClipboardData failed while rendering the quoted text");
    return false;
  }
  quoted.Release();
  return true;
}

// The quoted text is for the paste alone: a reader that asks before the
// keys went, or that is not the focused window's program (a clipboard tool
// that ignores the privacy markers), gets nothing, and the text stays
// unrendered for the paste to ask.
void RenderForReader(PasteOffer& offer) noexcept {
  if (offer.quoted != nullptr && offer.keysSent && AskedByPaster(offer)) {
    offer.taken = Render(*offer.quoted);
  }
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  switch (message) {
    case WM_RENDERFORMAT:
      if (wParam == CF_UNICODETEXT && theOffer != nullptr) {
        RenderForReader(*theOffer);
      }
      return 0;
    case WM_RENDERALLFORMATS:
      // The window goes while the text is unrendered: it stays, rendered.
      if (theOffer != nullptr && theOffer->quoted != nullptr && win32::OpenClipboard(window)) {
        if (win32::GetClipboardOwner() == window) {
          Render(*theOffer->quoted);
        }
        win32::CloseClipboard();
      }
      return 0;
    case WM_DESTROYCLIPBOARD:
      if (theOffer != nullptr) {
        theOffer->emptied = true;
      }
      return 0;
    default:
      return win32::DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

void DestroyPasteOwner(HWND window) noexcept {
  if (!win32::DestroyWindow(window)) {
    Diagnose("DestroyWindow failed");
  }
  theOffer = nullptr;
}

PasteOwner CreatePasteOwner(PasteOffer& offer) noexcept {
  WNDCLASSW ownerClass{};
  ownerClass.lpfnWndProc = OwnerProc;
  ownerClass.hInstance = win32::GetModuleHandleW(nullptr);
  ownerClass.lpszClassName = kOwnerClass;
  if (win32::RegisterClassW(&ownerClass) == 0) {
    Diagnose("RegisterClassW failed");
    return {};
  }
  theOffer = &offer;
  PasteOwner window(win32::CreateWindowExW(0, kOwnerClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                           ownerClass.hInstance, nullptr));
  if (!window) {
    Diagnose("CreateWindowExW failed");
    theOffer = nullptr;
  }
  return window;
}

void AwaitPaste(const PasteOffer& offer, ULONGLONG from, DWORD milliseconds) noexcept {
  // Windows hands another program's ask for the text to this thread while
  // it waits for messages or peeks at them.
  for (;;) {
    MSG message;
    while (win32::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      win32::DispatchMessageW(&message);
    }
    const ULONGLONG gone = win32::GetTickCount64() - from;
    if (offer.taken || offer.emptied || gone >= milliseconds) {
      return;
    }
    win32::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(milliseconds - gone), QS_ALLINPUT);
  }
}

}  // namespace clipquote
