#pragma once

// What quote_for_desktop.exe and keep_desktop.exe agree on.
//
// Wine's desktop process, which serves the clipboard to the desktop's other
// programs, ends about a second after the last Windows program that uses
// the desktop, and the next press has to start it again first. So the first
// press starts keep_desktop.exe, which uses the desktop and waits; every
// press sets its event, as it starts clipquote.exe and as that ends, and it
// ends once no press has come for the idle time that Wine's server is given
// too, which the server counts from the end of its last program.

// Set by each press; keep_desktop.exe makes it, so it exists while one runs.
inline constexpr wchar_t kPressEventName[] = L"Local\\clipquote-desktop-press";

// The idle time in seconds; without it no keep_desktop.exe is started.
inline constexpr wchar_t kIdleSecondsVariable[] = L"CLIPQUOTE_WINE_IDLE_SECONDS";

// The keeper's file name, beside quote_for_desktop.exe.
inline constexpr wchar_t kKeeperFileName[] = L"keep_desktop.exe";
