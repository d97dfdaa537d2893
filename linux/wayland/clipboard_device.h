#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "linux/wayland/clipboard_offer.h"
#include "linux/wayland/data_control_globals.h"

namespace clipquote::wayland {

// The seat's clipboard, as data-control shows it: the compositor announces
// each new content as an offer, then names the clipboard's (none when it
// is empty). Offers of earlier contents go as soon as a new one is named,
// so that a long-lived device holds one.
class ClipboardDevice {
 public:
  explicit ClipboardDevice(const DataControlGlobals& globals);
  ClipboardDevice(const ClipboardDevice&) = delete;
  ClipboardDevice& operator=(const ClipboardDevice&) = delete;
  ~ClipboardDevice();

  wl_proxy* proxy() const { return device_; }
  // The clipboard's content, once the compositor has named it (a round trip
  // after the device is made); null for an empty clipboard.
  const ClipboardOffer* selection() const { return selection_; }
  // How many contents the compositor has named so far: another program
  // copied since a read of the clipboard when it has grown since. There is
  // no other sign: data-control gives contents no time.
  std::uint64_t contentsNamed() const { return contentsNamed_; }
  // Whether the compositor has ended the device (its seat is gone).
  bool finished() const { return finished_; }
  // Makes `source`'s content the clipboard's; null empties the clipboard.
  void SetSelection(wl_proxy* source) const;

 private:
  static void OnDataOffer(void* data, wl_proxy*, wl_proxy* offer);
  static void OnSelection(void* data, wl_proxy*, wl_proxy* offer);
  static void OnFinished(void* data, wl_proxy*);
  static void OnPrimarySelection(void* data, wl_proxy*, wl_proxy* offer);
  static constexpr DeviceListener kListener{OnDataOffer, OnSelection, OnFinished, OnPrimarySelection};

  wl_proxy* device_;
  std::vector<std::unique_ptr<ClipboardOffer>> offers_;
  const ClipboardOffer* selection_ = nullptr;
  std::uint64_t contentsNamed_ = 0;
  bool finished_ = false;
};

}  // namespace clipquote::wayland
