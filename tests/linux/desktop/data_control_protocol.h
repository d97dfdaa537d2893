#pragma once

// The part of wlroots' data-control protocol (wlr-data-control-unstable-v1)
// that a clipboard owner uses, as wayland-scanner would make it from the
// protocol's XML, which neither Debian release ships as a protocol file.
#include <wayland-client.h>

#include <cstdint>

extern const wl_interface zwlr_data_control_manager_v1_interface;
extern const wl_interface zwlr_data_control_device_v1_interface;
extern const wl_interface zwlr_data_control_source_v1_interface;
extern const wl_interface zwlr_data_control_offer_v1_interface;

// A source's events, in the protocol's order.
struct data_control_source_listener {
  void (*send)(void* data, wl_proxy* source, const char* type, std::int32_t fd);
  void (*cancelled)(void* data, wl_proxy* source);
};

// A device's events, in the protocol's order.
struct data_control_device_listener {
  void (*data_offer)(void* data, wl_proxy* device, wl_proxy* offer);
  void (*selection)(void* data, wl_proxy* device, wl_proxy* offer);
  void (*finished)(void* data, wl_proxy* device);
  void (*primary_selection)(void* data, wl_proxy* device, wl_proxy* offer);
};

wl_proxy* CreateDataSource(wl_proxy* manager);
wl_proxy* GetDataDevice(wl_proxy* manager, wl_seat* seat);
void OfferType(wl_proxy* source, const char* type);
void SetSelection(wl_proxy* device, wl_proxy* source);
