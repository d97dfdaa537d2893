#include "linux/wayland/paste_keymap.h"

#include <array>

namespace clipquote::wayland {
namespace {

// The evdev codes of the keys (linux/input-event-codes.h); XKB names each
// by its code plus 8.
constexpr std::uint32_t kLeftCtrl = 29;
constexpr std::uint32_t kLeftShift = 42;
constexpr std::uint32_t kV = 47;
constexpr std::uint32_t kInsert = 110;

// The real modifiers' masks, in XKB's fixed order: Shift, Lock, Control.
constexpr std::uint32_t kShiftMask = 1U << 0;
constexpr std::uint32_t kControlMask = 1U << 2;

// Written out rather than compiled with libxkbcommon from the system's
// rules: four keys need no library, no keymap files, and none of the time
// a compile of a whole layout takes on every press. Every section is whole
// in itself (no include), so that each program that compiles it, the
// compositor, each client and Xwayland's xkbcomp, reads the same keys.
constexpr std::string_view kKeymap = R"(xkb_keymap {
xkb_keycodes "clipquote-paste" {
  minimum = 8;
  maximum = 255;
  <LCTL> = 37;
  <LFSH> = 50;
  <AB04> = 55;
  <INS> = 118;
};
xkb_types "clipquote-paste" {
  type "ONE_LEVEL" {
    modifiers = none;
    level_name[Level1] = "Any";
  };
  type "ALPHABETIC" {
    modifiers = Shift+Lock;
    map[Shift] = Level2;
    map[Lock] = Level2;
    level_name[Level1] = "Base";
    level_name[Level2] = "Caps";
  };
};
xkb_compatibility "clipquote-paste" {
  interpret Control_L { action = SetMods(modifiers=Control); };
  interpret Shift_L { action = SetMods(modifiers=Shift); };
};
xkb_symbols "clipquote-paste" {
  key <LCTL> { [ Control_L ] };
  key <LFSH> { [ Shift_L ] };
  key <AB04> { type = "ALPHABETIC", [ v, V ] };
  key <INS> { [ Insert ] };
  modifier_map Control { <LCTL> };
  modifier_map Shift { <LFSH> };
};
};
)";

constexpr PasteKey kCtrl{kLeftCtrl, kControlMask};
constexpr PasteKey kShift{kLeftShift, kShiftMask};
constexpr std::array kCtrlV{kCtrl, PasteKey{kV, 0}};
constexpr std::array kCtrlShiftV{kCtrl, kShift, PasteKey{kV, 0}};
constexpr std::array kShiftInsert{kShift, PasteKey{kInsert, 0}};

}  // namespace

std::string_view PasteKeymap() { return kKeymap; }

std::span<const PasteKey> PasteKeySequence(PasteKeys keys) {
  switch (keys) {
    case PasteKeys::kCtrlShiftV:
      return kCtrlShiftV;
    case PasteKeys::kShiftInsert:
      return kShiftInsert;
    case PasteKeys::kCtrlV:
      break;
  }
  return kCtrlV;
}

}  // namespace clipquote::wayland
