#pragma once

// What clipboard_owner.exe is told on its command line, shared by the
// program and the tests that start it.
//
//   clipboard_owner delayed|rendered STALL_MS RENDER_DELAY_MS READY_EVENT RESUME_EVENT
//
// It becomes the clipboard's owner with a window of its own and offers
// kOwnedText: delayed (made only when a reader asks for it) or rendered (on
// the clipboard at once). It signals READY_EVENT, then handles no message
// for STALL_MS, as a program does that hangs after a copy; and it answers a
// request to render only RENDER_DELAY_MS after it came. RESUME_EVENT ends
// both waits at once. Whatever it is told, it ends itself after
// kLifetimeMs, so that no test can leave it behind for long.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace clipboard_owner {

inline constexpr std::u16string_view kOwnedText = u"copied by\r\nthe owner";
inline constexpr DWORD kLifetimeMs = 120000;

enum class Offer { kDelayed, kRendered };

struct Behaviour {
  Offer offer = Offer::kDelayed;
  DWORD stallMs = 0;        // INFINITE: until resumed, within its lifetime
  DWORD renderDelayMs = 0;  // INFINITE: until resumed, within its lifetime
};

struct Instructions {
  Behaviour behaviour;
  std::wstring readyEvent;
  std::wstring resumeEvent;
};

inline std::wstring CommandLine(const std::wstring& path, const Instructions& instructions) {
  const Behaviour& b = instructions.behaviour;
  return L"\"" + path + L"\" " + (b.offer == Offer::kDelayed ? L"delayed " : L"rendered ") +
         std::to_wstring(b.stallMs) + L" " + std::to_wstring(b.renderDelayMs) + L" " + instructions.readyEvent + L" " +
         instructions.resumeEvent;
}

inline std::optional<Instructions> Parse(int argc, wchar_t** argv) {
  if (argc != 6) {
    return std::nullopt;
  }
  Instructions instructions;
  const std::wstring_view offer = argv[1];
  if (offer != L"delayed" && offer != L"rendered") {
    return std::nullopt;
  }
  instructions.behaviour.offer = offer == L"delayed" ? Offer::kDelayed : Offer::kRendered;
  instructions.behaviour.stallMs = static_cast<DWORD>(std::stoul(argv[2]));
  instructions.behaviour.renderDelayMs = static_cast<DWORD>(std::stoul(argv[3]));
  instructions.readyEvent = argv[4];
  instructions.resumeEvent = argv[5];
  return instructions;
}

}  // namespace clipboard_owner
