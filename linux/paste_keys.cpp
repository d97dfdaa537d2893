#include "linux/paste_keys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <string>

namespace clipquote {
namespace {

struct KnownWindow {
  std::string_view name;
  // None for a terminal that pastes CLIPBOARD by no key as it comes.
  std::optional<PasteKeys> keys;  // cppcheck-suppress unusedStructMember  // read through the table's search
};

// Each terminal's key for pasting CLIPBOARD. Those the X paste test runs
// (tests/linux/x11_paste_test.py) as they were found to be, with Debian's
// defaults: st pastes CLIPBOARD with Ctrl+Shift+V (Shift+Insert gives it
// PRIMARY). xterm and urxvt paste CLIPBOARD with none of the three keys:
// their Shift+Insert pastes PRIMARY, whatever text that is, into a shell
// that may run it, so they get no key unless CLIPQUOTE_PASTE_KEYS names one
// (xterm set to selectToClipboard pastes CLIPBOARD with Shift+Insert). The
// others as their own manuals give it.
constexpr std::array kTerminals = {
    KnownWindow{"xterm", std::nullopt},
    KnownWindow{"uxterm", std::nullopt},
    KnownWindow{"urxvt", std::nullopt},
    KnownWindow{"rxvt", std::nullopt},
    KnownWindow{"urxvt-unicode", std::nullopt},
    KnownWindow{"foot", PasteKeys::kCtrlShiftV},
    KnownWindow{"footclient", PasteKeys::kCtrlShiftV},
    KnownWindow{"gnome-terminal", PasteKeys::kCtrlShiftV},
    KnownWindow{"gnome-terminal-server", PasteKeys::kCtrlShiftV},
    KnownWindow{"org.gnome.terminal", PasteKeys::kCtrlShiftV},
    KnownWindow{"org.gnome.console", PasteKeys::kCtrlShiftV},
    KnownWindow{"kgx", PasteKeys::kCtrlShiftV},
    KnownWindow{"org.gnome.ptyxis", PasteKeys::kCtrlShiftV},
    KnownWindow{"konsole", PasteKeys::kCtrlShiftV},
    KnownWindow{"org.kde.konsole", PasteKeys::kCtrlShiftV},
    KnownWindow{"xfce4-terminal", PasteKeys::kCtrlShiftV},
    KnownWindow{"mate-terminal", PasteKeys::kCtrlShiftV},
    KnownWindow{"lxterminal", PasteKeys::kCtrlShiftV},
    KnownWindow{"qterminal", PasteKeys::kCtrlShiftV},
    KnownWindow{"terminology", PasteKeys::kCtrlShiftV},
    KnownWindow{"alacritty", PasteKeys::kCtrlShiftV},
    KnownWindow{"kitty", PasteKeys::kCtrlShiftV},
    KnownWindow{"terminator", PasteKeys::kCtrlShiftV},
    KnownWindow{"tilix", PasteKeys::kCtrlShiftV},
    KnownWindow{"com.gexperts.tilix", PasteKeys::kCtrlShiftV},
    KnownWindow{"wezterm", PasteKeys::kCtrlShiftV},
    KnownWindow{"org.wezfurlong.wezterm", PasteKeys::kCtrlShiftV},
    KnownWindow{"st", PasteKeys::kCtrlShiftV},
    KnownWindow{"st-256color", PasteKeys::kCtrlShiftV},
    KnownWindow{"sakura", PasteKeys::kCtrlShiftV},
    KnownWindow{"guake", PasteKeys::kCtrlShiftV},
    KnownWindow{"tilda", PasteKeys::kCtrlShiftV},
    KnownWindow{"yakuake", PasteKeys::kCtrlShiftV},
};

struct NamedKeys {
  std::string_view setting;
  PasteKeys keys;  // cppcheck-suppress unusedStructMember  // read through the table's search
};

constexpr std::array kSettings = {
    NamedKeys{"ctrl+v", PasteKeys::kCtrlV},
    NamedKeys{"ctrl+shift+v", PasteKeys::kCtrlShiftV},
    NamedKeys{"shift+insert", PasteKeys::kShiftInsert},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::optional<PasteKeys> PasteKeysForWindow(std::initializer_list<std::string_view> windowNames) {
  for (const std::string_view name : windowNames) {
    const auto* known = std::ranges::find_if(
        kTerminals, [&](const KnownWindow& terminal) { return SameIgnoringCase(terminal.name, name); });
    if (known != kTerminals.end()) {
      return known->keys;
    }
  }
  return PasteKeys::kCtrlV;
}

std::optional<PasteKeys> PasteKeysFromSetting(std::string_view setting) {
  const auto* named =
      std::ranges::find_if(kSettings, [&](const NamedKeys& keys) { return SameIgnoringCase(keys.setting, setting); });
  return named != kSettings.end() ? std::optional(named->keys) : std::nullopt;
}

std::string NoPasteKeysFor(std::string_view windowName) {
  return "the focused window (" + std::string(windowName) +
         ") pastes the clipboard by no key as it comes (its Shift+Insert pastes the PRIMARY selection); " +
         kPasteKeysVariable + "=shift+insert sends that key where it is set to paste the clipboard";
}

}  // namespace clipquote
