/*
 * Builds the interface tables with which libwayland marshals requests and decodes events, for two
 * protocol families that differ in names, version and one signature. Each Family holds arrays of
 * argument types, messages that point at those arrays, and interfaces that point at the messages.
 * The exported constants point into the two static Family objects.
 */
#include "linux/wayland/data_control_protocol.h"

namespace clipquote::wayland {
namespace {

// One family's tables. libwayland wants them unconst (wl_message's types),
// and each message's argument types are a slice that starts at its `types`
// pointer.
struct Family {
  // The tables hold addresses of this object's own members, so a copied Family would still point
  // into the first one. In a signature, n is a new object, o an object, s a string and h a
  // descriptor; ? allows null, and a leading digit is the version that brought the message.
  Family(const char* managerName, const char* deviceName, const char* sourceName, const char* offerName, int version,
         const char* primarySelection) noexcept
      : none{nullptr, nullptr},
        sourceType{&source},
        deviceOnSeat{&device, &wl_seat_interface},
        offerType{&offer},
        managerRequests{
            {"create_data_source", "n", sourceType}, {"get_data_device", "no", deviceOnSeat}, {"destroy", "", none}},
        deviceRequests{{"set_selection", "?o", sourceType},
                       {"destroy", "", none},
                       {"set_primary_selection", primarySelection, sourceType}},
        deviceEvents{{"data_offer", "n", offerType},
                     {"selection", "?o", offerType},
                     {"finished", "", none},
                     {"primary_selection", primarySelection, offerType}},
        sourceRequests{{"offer", "s", none}, {"destroy", "", none}},
        sourceEvents{{"send", "sh", none}, {"cancelled", "", none}},
        offerRequests{{"receive", "sh", none}, {"destroy", "", none}},
        offerEvents{{"offer", "s", none}},
        manager{managerName, version, 3, managerRequests, 0, nullptr},
        device{deviceName, version, 3, deviceRequests, 4, deviceEvents},
        source{sourceName, 1, 2, sourceRequests, 2, sourceEvents},
        offer{offerName, 1, 2, offerRequests, 1, offerEvents} {}

  // Two nulls, because libwayland reads one type per argument and "sh" has two.
  const wl_interface* none[2];
  const wl_interface* sourceType[1];
  const wl_interface* deviceOnSeat[2];
  const wl_interface* offerType[1];
  // A row's position is its opcode: "destroy" is third here, which is kDestroyManager = 2.
  wl_message managerRequests[3];
  wl_message deviceRequests[3];
  wl_message deviceEvents[4];
  wl_message sourceRequests[2];
  wl_message sourceEvents[2];
  wl_message offerRequests[2];
  wl_message offerEvents[1];
  wl_interface manager;
  wl_interface device;
  wl_interface source;
  wl_interface offer;
};

// The primary selection came in wlroots' second version; the ext protocol
// has it from its first.
Family wlr("zwlr_data_control_manager_v1", "zwlr_data_control_device_v1", "zwlr_data_control_source_v1",
           "zwlr_data_control_offer_v1", 2, "2?o");
Family ext("ext_data_control_manager_v1", "ext_data_control_device_v1", "ext_data_control_source_v1",
           "ext_data_control_offer_v1", 1, "?o");

}  // namespace

// The last value is the version to bind. It is 1 although wlroots' table goes up to 2, so the
// messages marked "2?o" are not used on such a binding.
const DataControlInterfaces kWlrDataControl{&wlr.manager, &wlr.device, &wlr.source, &wlr.offer, 1};
const DataControlInterfaces kExtDataControl{&ext.manager, &ext.device, &ext.source, &ext.offer, 1};

}  // namespace clipquote::wayland
