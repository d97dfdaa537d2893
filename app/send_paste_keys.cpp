#include "app/send_paste_keys.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "app/diagnostics.h"
#include "app/win32.h"

namespace clipquote {
namespace {

struct KeyStroke {
  WORD modifier;  // held around the key: the left one of its pair
  WORD key;
};

KeyStroke StrokeOf(PasteKeys keys) noexcept {
  return keys == PasteKeys::kShiftInsert ? KeyStroke{VK_LSHIFT, VK_INSERT} : KeyStroke{VK_LCONTROL, 'V'};
}

constexpr std::array<WORD, 8> kModifiers = {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL,
                                            VK_LMENU,  VK_RMENU,  VK_LWIN,     VK_RWIN};

enum class Pair : std::uint8_t { kShift, kControl, kOther };

Pair PairOf(WORD key) noexcept {
  if (key == VK_LSHIFT || key == VK_RSHIFT) {
    return Pair::kShift;
  }
  return key == VK_LCONTROL || key == VK_RCONTROL ? Pair::kControl : Pair::kOther;
}

// Keys of the extended set, which Windows tells from their twins (the left
// Ctrl and Alt, the number pad's Insert) by a flag.
bool IsExtended(WORD key) noexcept {
  return key == VK_RCONTROL || key == VK_RMENU || key == VK_LWIN || key == VK_RWIN || key == VK_INSERT;
}

// At most: the modifier down, seven others up, the key down and up, the
// modifier and its twin up.
class KeyEvents {
 public:
  void Add(WORD key, bool up) noexcept {
    INPUT& event = events_[count_++];
    event = {};
    event.type = INPUT_KEYBOARD;
    event.ki.wVk = key;
    event.ki.wScan = static_cast<WORD>(win32::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    event.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  }
  bool Send() noexcept { return win32::SendInput(static_cast<UINT>(count_), events_.data(), sizeof(INPUT)) == count_; }

 private:
  std::array<INPUT, 12> events_;
  std::size_t count_ = 0;
};

bool IsDown(WORD key) noexcept { return (win32::GetAsyncKeyState(key) & 0x8000) != 0; }

}  // namespace

bool SendPasteKeys(PasteKeys keys) noexcept {
  const KeyStroke stroke = StrokeOf(keys);
  KeyEvents events;
  // The stroke's modifier goes down first: a held Alt or Windows key let go
  // of alone would open the window's menu or the Start menu.
  events.Add(stroke.modifier, false);
  WORD twin = 0;
  for (const WORD held : kModifiers) {
    if (!IsDown(held) || held == stroke.modifier) {
      continue;
    }
    if (PairOf(held) == PairOf(stroke.modifier)) {
      twin = held;  // part of the stroke: let go of with it
    } else {
      events.Add(held, true);
    }
  }
  events.Add(stroke.key, false);
  events.Add(stroke.key, true);
  events.Add(stroke.modifier, true);
  if (twin != 0) {
    events.Add(twin, true);
  }
  if (!events.Send()) {
    Diagnose("SendInput did not take every paste key");
    return false;
  }
  return true;
}

}  // namespace clipquote
