#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace clipquote {

// The keys that paste the clipboard into a window: most programs take
// Ctrl+V, terminals, where Ctrl+V is a key of the shell's, another.
enum class PasteKeys { kCtrlV, kCtrlShiftV, kShiftInsert };

// The keys that paste CLIPBOARD into a window of the names `windowNames`
// (its X instance and class, WM_CLASS, or its Wayland app_id): the first
// name of a terminal whose paste key is known decides, matched without
// regard to case; none for a terminal that pastes CLIPBOARD by no key as it
// comes (xterm); Ctrl+V for any other window.
std::optional<PasteKeys> PasteKeysForWindow(std::initializer_list<std::string_view> windowNames);

// Why no key went to the window named `windowName`, for which
// PasteKeysForWindow gave none.
std::string NoPasteKeysFor(std::string_view windowName);

// The keys named by `setting` (CLIPQUOTE_PASTE_KEYS: ctrl+v, ctrl+shift+v,
// shift+insert, in any case), which a hotkey's command gives where the table
// is wrong for the window; nothing for a name of no keys.
std::optional<PasteKeys> PasteKeysFromSetting(std::string_view setting);

// The environment variable that PasteKeysFromSetting reads.
inline constexpr const char* kPasteKeysVariable = "CLIPQUOTE_PASTE_KEYS";

}  // namespace clipquote
