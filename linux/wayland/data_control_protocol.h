#pragma once

// The data-control protocol, through which a program without a window reads
// and sets a seat's clipboard: wlroots' (zwlr_data_control_*_v1, which sway
// and KWin offer) and the ext one that took its place with the same messages
// under other names. The tables are those wayland-scanner makes from the
// protocol's XML, which neither Debian release ships as a protocol file.
#include <wayland-client.h>

#include <cstdint>

namespace clipquote::wayland {

// One family's interfaces, and the version of them this program speaks.
struct DataControlInterfaces {
  const wl_interface* manager;
  const wl_interface* device;
  const wl_interface* source;
  const wl_interface* offer;
  std::uint32_t version;
};

extern const DataControlInterfaces kWlrDataControl;
extern const DataControlInterfaces kExtDataControl;

// The requests' opcodes, the same in both families.
enum ManagerRequest : std::uint32_t { kCreateDataSource = 0, kGetDataDevice = 1, kDestroyManager = 2 };
enum DeviceRequest : std::uint32_t { kSetSelection = 0, kDestroyDevice = 1 };
enum SourceRequest : std::uint32_t { kOfferType = 0, kDestroySource = 1 };
enum OfferRequest : std::uint32_t { kReceive = 0, kDestroyOffer = 1 };

// The events of each object, in the protocol's order, as libwayland calls
// them.
struct DeviceListener {
  void (*dataOffer)(void* data, wl_proxy* device, wl_proxy* offer);
  void (*selection)(void* data, wl_proxy* device, wl_proxy* offer);
  void (*finished)(void* data, wl_proxy* device);
  void (*primarySelection)(void* data, wl_proxy* device, wl_proxy* offer);
};
struct SourceListener {
  void (*send)(void* data, wl_proxy* source, const char* type, std::int32_t fd);
  void (*cancelled)(void* data, wl_proxy* source);
};
struct OfferListener {
  void (*offer)(void* data, wl_proxy* offer, const char* type);
};

template <typename Listener>
void Listen(wl_proxy* proxy, const Listener& listener, void* data) {
  // libwayland takes a listener as an array of function pointers.
  wl_proxy_add_listener(proxy, reinterpret_cast<void (**)()>(const_cast<Listener*>(&listener)), data);
}

}  // namespace clipquote::wayland
