/*
 * Describes the data-control messages to libwayland as tables and sends four of the requests. A
 * request travels as its row number in its interface's table, and an event's row number picks the
 * listener's slot, so rows must keep the protocol's order. An owner creates a source, offers its
 * types, then sets it on a device.
 */
#include "tests/linux/desktop/data_control_protocol.h"

namespace {

// The types of each message's arguments (wayland-scanner's table; not const,
// as wl_message has it): a message's slice starts at its `types` pointer.
const wl_interface* kNone[] = {nullptr, nullptr};
const wl_interface* kSource[] = {&zwlr_data_control_source_v1_interface};
const wl_interface* kDeviceOnSeat[] = {&zwlr_data_control_device_v1_interface, &wl_seat_interface};
const wl_interface* kOffer[] = {&zwlr_data_control_offer_v1_interface};

const wl_message kManagerRequests[] = {
    {"create_data_source", "n", kSource},
    {"get_data_device", "no", kDeviceOnSeat},
    {"destroy", "", kNone},
};
// In "2?o" the 2 means the message exists from version 2 on, and the ? lets the object be null.
const wl_message kDeviceRequests[] = {
    {"set_selection", "?o", kSource},
    {"destroy", "", kNone},
    {"set_primary_selection", "2?o", kSource},
};
const wl_message kDeviceEvents[] = {
    {"data_offer", "n", kOffer},
    {"selection", "?o", kOffer},
    {"finished", "", kNone},
    {"primary_selection", "2?o", kOffer},
};
const wl_message kSourceRequests[] = {
    {"offer", "s", kNone},
    {"destroy", "", kNone},
};
// send needs both nulls of kNone, one for the string and one for the descriptor.
const wl_message kSourceEvents[] = {
    {"send", "sh", kNone},
    {"cancelled", "", kNone},
};
const wl_message kOfferRequests[] = {
    {"receive", "sh", kNone},
    {"destroy", "", kNone},
};
const wl_message kOfferEvents[] = {
    {"offer", "s", kNone},
};

}  // namespace

// The number before each array is its length, here 3 requests and 0 events, and must change with
// it.
const wl_interface zwlr_data_control_manager_v1_interface = {
    "zwlr_data_control_manager_v1", 2, 3, kManagerRequests, 0, nullptr};
const wl_interface zwlr_data_control_device_v1_interface = {
    "zwlr_data_control_device_v1", 2, 3, kDeviceRequests, 4, kDeviceEvents};
const wl_interface zwlr_data_control_source_v1_interface = {
    "zwlr_data_control_source_v1", 1, 2, kSourceRequests, 2, kSourceEvents};
const wl_interface zwlr_data_control_offer_v1_interface = {
    "zwlr_data_control_offer_v1", 1, 2, kOfferRequests, 1, kOfferEvents};

// The last nullptr fills the "n" argument, where libwayland puts the new proxy's id.
wl_proxy* CreateDataSource(wl_proxy* manager) {
  return wl_proxy_marshal_flags(manager, 0, &zwlr_data_control_source_v1_interface, wl_proxy_get_version(manager), 0,
                                nullptr);
}

wl_proxy* GetDataDevice(wl_proxy* manager, wl_seat* seat) {
  return wl_proxy_marshal_flags(manager, 1, &zwlr_data_control_device_v1_interface, wl_proxy_get_version(manager), 0,
                                nullptr, seat);
}

// Goes before SetSelection: the protocol forbids offering types on a source already set.
void OfferType(wl_proxy* source, const char* type) {
  wl_proxy_marshal_flags(source, 0, nullptr, wl_proxy_get_version(source), 0, type);
}

void SetSelection(wl_proxy* device, wl_proxy* source) {
  wl_proxy_marshal_flags(device, 0, nullptr, wl_proxy_get_version(device), 0, source);
}
