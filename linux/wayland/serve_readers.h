#pragma once

#include "linux/wayland/clipboard_source.h"
#include "linux/wayland/reader_transfers.h"
#include "linux/wayland/wayland_display.h"

namespace clipquote::wayland {

enum class ServingEnd { kTaken, kCompositorGone, kLifetimeOver };

// The serving process's event loop: the compositor's events (a reader's
// paste, the clipboard taken) and the readers' transfers, side by side,
// until another program has taken the clipboard, the compositor is gone, or
// `until` has come with the clipboard still the source's; why it ended. The
// transfers under way are left to finish. It waits on no one in particular
// meanwhile: its one deadline is its own.
ServingEnd ServeReaders(WaylandDisplay& display, const ClipboardSource& source, ReaderTransfers& transfers,
                        Deadline until);

}  // namespace clipquote::wayland
