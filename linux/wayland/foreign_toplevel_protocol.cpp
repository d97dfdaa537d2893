/*
 * Fills in, before main runs, the tables libwayland reads to send wlroots' foreign-toplevel
 * requests and dispatch their events, and publishes them as one constant. The manager's event
 * creates a handle and a handle's event names another, so the tables point at each other and live
 * together in a single static object.
 */
#include "linux/wayland/foreign_toplevel_protocol.h"

namespace clipquote::wayland {
namespace {

// libwayland wants the tables unconst (wl_message's types), and each
// message's argument types are a slice that starts at its `types` pointer.
struct Tables {
  // Only addresses are stored, so `&handle` may be taken before `handle` is filled. In a signature
  // a digit is the version that added the message and `?` marks a nullable argument; neither takes
  // a slot. "?oiiii" thus has five arguments and needs the five entries of `surfaceAndPlace`.
  Tables() noexcept
      : none{nullptr, nullptr, nullptr, nullptr, nullptr},
        handleType{&handle},
        seatType{&wl_seat_interface},
        surfaceAndPlace{&wl_surface_interface, nullptr, nullptr, nullptr, nullptr},
        outputType{&wl_output_interface},
        managerRequests{{"stop", "", none}},
        managerEvents{{"toplevel", "n", handleType}, {"finished", "", none}},
        handleRequests{{"set_maximized", "", none},
                       {"unset_maximized", "", none},
                       {"set_minimized", "", none},
                       {"unset_minimized", "", none},
                       {"activate", "o", seatType},
                       {"close", "", none},
                       {"set_rectangle", "?oiiii", surfaceAndPlace},
                       {"destroy", "", none},
                       {"set_fullscreen", "2?o", outputType},
                       {"unset_fullscreen", "2", none}},
        handleEvents{{"title", "s", none},
                     {"app_id", "s", none},
                     {"output_enter", "o", outputType},
                     {"output_leave", "o", outputType},
                     {"state", "a", none},
                     {"done", "", none},
                     {"closed", "", none},
                     {"parent", "3?o", handleType}},
        manager{"zwlr_foreign_toplevel_manager_v1", 3, 1, managerRequests, 2, managerEvents},
        handle{"zwlr_foreign_toplevel_handle_v1", 3, 10, handleRequests, 8, handleEvents} {}

  const wl_interface* none[5];
  const wl_interface* handleType[1];
  const wl_interface* seatType[1];
  const wl_interface* surfaceAndPlace[5];
  const wl_interface* outputType[1];
  wl_message managerRequests[1];
  wl_message managerEvents[2];
  // A message's place is its opcode: "destroy" must stay at index 7, the value of
  // kDestroyToplevel.
  wl_message handleRequests[10];
  wl_message handleEvents[8];
  wl_interface manager;
  wl_interface handle;
};

// Must not be copied: a copy's pointers would still lead into this object.
Tables tables;

}  // namespace

const ForeignToplevelInterfaces kForeignToplevel{&tables.manager, &tables.handle, 3};

}  // namespace clipquote::wayland
