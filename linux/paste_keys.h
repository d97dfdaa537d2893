#pragma once

#include <optional>
#include <string_view>

namespace clipquote {

// The keys that paste the clipboard into a window: most programs take
// Ctrl+V, terminals, where Ctrl+V is a key of the shell's, another.
enum class PasteKeys { kCtrlV, kCtrlShiftV, kShiftInsert };

// The keys that paste into the window named `windowName`: its X class or
// instance (WM_CLASS), or its Wayland app_id, matched without regard to
// case against the terminals whose paste key is known; Ctrl+V for any other.
PasteKeys PasteKeysForWindow(std::string_view windowName);

// The keys named by `setting` (CLIPQUOTE_PASTE_KEYS: ctrl+v, ctrl+shift+v,
// shift+insert, in any case), which a hotkey's command gives where the table
// is wrong for the window; nothing for a name of no keys.
std::optional<PasteKeys> PasteKeysFromSetting(std::string_view setting);

// The environment variable that PasteKeysFromSetting reads.
inline constexpr const char* kPasteKeysVariable = "CLIPQUOTE_PASTE_KEYS";

}  // namespace clipquote
