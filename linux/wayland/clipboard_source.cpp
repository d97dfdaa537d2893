#include "linux/wayland/clipboard_source.h"

#include <algorithm>
#include <utility>

#include "linux/wayland/offered_types.h"
#include "linux/wayland/owned_fd.h"

namespace clipquote::wayland {

ClipboardSource::ClipboardSource(const DataControlGlobals& globals, const OfferedContent& offered,
                                 ReaderTransfers& transfers)
    : offered_(offered),
      transfers_(transfers),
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

// Written beside the other readers' as the event loop goes on: a reader
// that is slow, or stops, keeps no one else waiting. A type never offered,
// and a reader who asks once the source no longer answers, get nothing: the
// pipe closes at once.
void ClipboardSource::OnSend(void* data, wl_proxy*, const char* type, std::int32_t fd) {
  OwnedFd reader(fd);
  auto* source = static_cast<ClipboardSource*>(data);
  if (!source->answering_) {
    return;
  }
  for (const auto& [offered, bytes] : source->offered_) {
    if (offered == type) {
      const bool text = std::ranges::find(kTextTypes, offered) != std::ranges::end(kTextTypes);
      source->transfers_.Start(std::move(reader), bytes, source->watchingText_ && text);
      return;
    }
  }
}

// Only a flag is set here; the source itself stays until its destructor runs.
void ClipboardSource::OnCancelled(void* data, wl_proxy*) { static_cast<ClipboardSource*>(data)->cancelled_ = true; }

}  // namespace clipquote::wayland
