#pragma once

#include <expected>
#include <string>
#include <vector>

#include "linux/wayland/data_control_protocol.h"
#include "linux/wayland/owned_fd.h"

namespace clipquote::wayland {

// What the compositor offers of a clipboard's content: the types its owner
// named, each to be received through a pipe the owner writes into.
class ClipboardOffer {
 public:
  explicit ClipboardOffer(wl_proxy* offer);
  ClipboardOffer(const ClipboardOffer&) = delete;
  ClipboardOffer& operator=(const ClipboardOffer&) = delete;
  ~ClipboardOffer();

  wl_proxy* proxy() const { return offer_; }
  const std::vector<std::string>& types() const { return types_; }
  // The reading end of a pipe that the owner is asked to write the content
  // as `type` into (once the request is sent: flush the display); it ends
  // when the owner has written it all.
  std::expected<OwnedFd, std::string> Receive(const std::string& type) const;

 private:
  static void OnOffer(void* data, wl_proxy*, const char* type);
  static constexpr OfferListener kListener{OnOffer};

  wl_proxy* offer_;
  std::vector<std::string> types_;
};

}  // namespace clipquote::wayland
