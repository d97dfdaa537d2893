#include "linux/wayland/clipboard_offer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace clipquote::wayland {

ClipboardOffer::ClipboardOffer(wl_proxy* offer) : offer_(offer) { Listen(offer_, kListener, this); }

ClipboardOffer::~ClipboardOffer() {
  wl_proxy_marshal_flags(offer_, kDestroyOffer, nullptr, wl_proxy_get_version(offer_), WL_MARSHAL_FLAG_DESTROY);
}

void ClipboardOffer::OnOffer(void* data, wl_proxy*, const char* type) {
  static_cast<ClipboardOffer*>(data)->types_.emplace_back(type);
}

std::expected<OwnedFd, std::string> ClipboardOffer::Receive(const std::string& type) const {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    return std::unexpected(std::string("no pipe for the clipboard's content: ") + std::strerror(errno));
  }
  OwnedFd reading(ends[0]);
  const OwnedFd writing(ends[1]);
  // libwayland sends a duplicate of the writing end; this process's own goes
  // here, so that the pipe ends when the owner has written.
  wl_proxy_marshal_flags(offer_, kReceive, nullptr, wl_proxy_get_version(offer_), 0, type.c_str(), writing.get());
  return reading;
}

}  // namespace clipquote::wayland
