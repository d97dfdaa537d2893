#pragma once

#include "app/global_memory.h"
#include "app/unique_handle.h"
#include "app/win32.h"

namespace clipquote {

// What the clipboard owner of a paste knows while it offers the quoted text
// unrendered (delayed rendering): Windows asks the owner for the text only
// when a program reads it, so the owner sees the moment the focused program
// takes it.
struct PasteOffer {
  GlobalBlock* quoted = nullptr;  // handed to the clipboard once the focused program asks for it
  DWORD pasterProcess = 0;        // the process of the window the keys go to
  bool keysSent = false;          // asks before the keys are not the paste's
  bool taken = false;             // the focused program was handed the quoted text
  bool emptied = false;           // another program emptied the clipboard: a newer copy
};

void DestroyPasteOwner(HWND window) noexcept;
using PasteOwner = UniqueHandle<HWND, DestroyPasteOwner>;

// A message-only window that renders `offer`'s text when the clipboard asks.
// One per process; `offer` outlives it. Empty when it cannot be made.
PasteOwner CreatePasteOwner(PasteOffer& offer) noexcept;

// Handles the owner's messages until the focused program has taken the
// text, another program has emptied the clipboard, or `milliseconds` have
// gone by since `from` (a GetTickCount64 time).
void AwaitPaste(const PasteOffer& offer, ULONGLONG from, DWORD milliseconds) noexcept;

}  // namespace clipquote
