#include "linux/wayland/clipboard_device.h"

#include <algorithm>

namespace clipquote::wayland {

ClipboardDevice::ClipboardDevice(const DataControlGlobals& globals)
    : device_(wl_proxy_marshal_flags(globals.manager(), kGetDataDevice, globals.interfaces().device,
                                     wl_proxy_get_version(globals.manager()), 0, nullptr, globals.seat())) {
  Listen(device_, kListener, this);
}

ClipboardDevice::~ClipboardDevice() {
  // Left to the member's own destructor, the offers would be destroyed only after the device.
  offers_.clear();
  wl_proxy_marshal_flags(device_, kDestroyDevice, nullptr, wl_proxy_get_version(device_), WL_MARSHAL_FLAG_DESTROY);
}

void ClipboardDevice::SetSelection(wl_proxy* source) const {
  wl_proxy_marshal_flags(device_, kSetSelection, nullptr, wl_proxy_get_version(device_), 0, source);
}

void ClipboardDevice::OnDataOffer(void* data, wl_proxy*, wl_proxy* offer) {
  static_cast<ClipboardDevice*>(data)->offers_.push_back(std::make_unique<ClipboardOffer>(offer));
}

// The clipboard's content named: every other offer goes.
void ClipboardDevice::OnSelection(void* data, wl_proxy*, wl_proxy* offer) {
  auto* device = static_cast<ClipboardDevice*>(data);
  std::erase_if(device->offers_,
                [offer](const std::unique_ptr<ClipboardOffer>& each) { return each->proxy() != offer; });
  device->selection_ = device->offers_.empty() ? nullptr : device->offers_.front().get();
  ++device->contentsNamed_;
}

// The primary selection's content named, which the ext protocol tells of
// from its first version (wlroots' only from its second): not the
// clipboard's, whose offer stays; every other goes, the primary's too.
void ClipboardDevice::OnPrimarySelection(void* data, wl_proxy*, wl_proxy*) {
  auto* device = static_cast<ClipboardDevice*>(data);
  std::erase_if(device->offers_,
                [device](const std::unique_ptr<ClipboardOffer>& each) { return each.get() != device->selection_; });
}

void ClipboardDevice::OnFinished(void* data, wl_proxy*) { static_cast<ClipboardDevice*>(data)->finished_ = true; }

}  // namespace clipquote::wayland
