/*
 * Announces each type of the offered content, then writes the matching bytes whenever the
 * compositor passes on a reader's request. The content is borrowed, not copied: both the list and
 * the strings it points to are read again at each paste. Writing happens inside the event
 * callback, so no other event is handled until that reader is done or has stalled.
 */
#include "linux/wayland/clipboard_source.h"

#include "linux/wayland/bounded_pipe.h"
#include "linux/wayland/owned_fd.h"
#include "linux/wayland/wait_bounds.h"

namespace clipquote::wayland {

ClipboardSource::ClipboardSource(const DataControlGlobals& globals, const OfferedContent& offered)
    : offered_(offered),
      source_(wl_proxy_marshal_flags(globals.manager(), kCreateDataSource, globals.interfaces().source,
                                     wl_proxy_get_version(globals.manager()), 0, nullptr)) {
  Listen(source_, kListener, this);
  for (const auto& [type, bytes] : offered_) {
    wl_proxy_marshal_flags(source_, kOfferType, nullptr, wl_proxy_get_version(source_), 0, type.c_str());
  }
}

ClipboardSource::~ClipboardSource() {
  wl_proxy_marshal_flags(source_, kDestroySource, nullptr, wl_proxy_get_version(source_), WL_MARSHAL_FLAG_DESTROY);
}

// One reader at a time, each bounded by its progress: a reader that stops
// taking the text loses it, and the next is served.
void ClipboardSource::OnSend(void* data, wl_proxy*, const char* type, std::int32_t fd) {
  // Owned before the search, so that a type never offered still closes the pipe and its reader
  // sees an end.
  const OwnedFd reader(fd);
  const auto* source = static_cast<ClipboardSource*>(data);
  for (const auto& [offered, bytes] : source->offered_) {
    if (offered == type) {
      WriteAll(reader.get(), *bytes, kOwnerProgressBound);
      return;
    }
  }
}

// Only a flag is set here; the source itself stays until its destructor runs.
void ClipboardSource::OnCancelled(void* data, wl_proxy*) { static_cast<ClipboardSource*>(data)->cancelled_ = true; }

}  // namespace clipquote::wayland
