#pragma once

// What clipboard_owner.exe is told on its command line, shared by the
// program and the tests that start it.
//
//   clipboard_owner delayed|rendered STALL_MS RENDER_DELAY_MS LINES READY_EVENT RESUME_EVENT
//
// It becomes the clipboard's owner with a window of its own and offers
// OwnedText(LINES): delayed (made only when a reader asks for it) or
// rendered (on the clipboard at once). It signals READY_EVENT, then handles no message
// for STALL_MS, as a program does that hangs after a copy; and it answers a
// request to render only RENDER_DELAY_MS after it came. RESUME_EVENT ends
// both waits at once. Whatever it is told, it ends itself after
// kLifetimeMs, so that no test can leave it behind for long.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace clipboard_owner {

inline constexpr std::u16string_view kOwnedText = u"copied by\r\nthe owner";
// The line of which a big text is made, LINES times over.
inline constexpr std::u16string_view kBigTextLine = u"a line of a big text that the owner copied\r\n";
inline constexpr DWORD kLifetimeMs = 120000;

enum class Offer { kDelayed, kRendered };

struct Behaviour {
  Offer offer = Offer::kDelayed;
  DWORD stallMs = 0;        // INFINITE: until resumed, within its lifetime
  DWORD renderDelayMs = 0;  // INFINITE: until resumed, within its lifetime
  std::size_t lines = 0;    // 0: kOwnedText; else kBigTextLine that many times
};

// The text the owner offers.
inline std::u16string OwnedText(std::size_t lines) {
  if (lines == 0) {
    return std::u16string(kOwnedText);
  }
  std::u16string text;
  text.reserve(lines * kBigTextLine.size());
  for (std::size_t i = 0; i < lines; ++i) {
    text += kBigTextLine;
  }
  return text;
}

struct Instructions {
  Behaviour behaviour;
  std::wstring readyEvent;
  std::wstring resumeEvent;
};

inline std::wstring CommandLine(const std::wstring& path, const Instructions& instructions) {
  const Behaviour& b = instructions.behaviour;
  return L"\"" + path + L"\" " + (b.offer == Offer::kDelayed ? L"delayed " : L"rendered ") +
         std::to_wstring(b.stallMs) + L" " + std::to_wstring(b.renderDelayMs) + L" " + std::to_wstring(b.lines) + L" " +
         instructions.readyEvent + L" " + instructions.resumeEvent;
}

inline std::optional<Instructions> Parse(int argc, wchar_t** argv) {
  if (argc != 7) {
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
  instructions.behaviour.lines = static_cast<std::size_t>(std::stoull(argv[4]));
  instructions.readyEvent = argv[5];
  instructions.resumeEvent = argv[6];
  return instructions;
}

}  // namespace clipboard_owner
