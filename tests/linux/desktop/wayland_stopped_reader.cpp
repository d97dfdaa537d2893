// wayland_stopped_reader TYPE: a reader of the Wayland clipboard that stops:
// it asks the clipboard's owner, through wlroots' data-control, for its
// content as TYPE, takes the first bytes, says "began" on standard output,
// and reads nothing more. Says "dropped" once the owner has closed its end
// of the pipe (the owner gave up on it), then ends with status 0 when its
// standard input ends (a test reads what it said before it goes); ends with
// status 1 when that has not come within a minute.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>

#include "linux/wayland/data_control_protocol.h"

namespace {

using namespace clipquote::wayland;

struct Reader {
  wl_seat* seat = nullptr;
  wl_proxy* manager = nullptr;
  wl_proxy* offer = nullptr;  // the clipboard's content, once named
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* reader = static_cast<Reader*>(data);
  if (std::strcmp(interface, "wl_seat") == 0 && reader->seat == nullptr) {
    reader->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, kWlrDataControl.manager->name) == 0) {
    reader->manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, kWlrDataControl.manager, 1));
  }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

void OnDataOffer(void*, wl_proxy*, wl_proxy*) {}
void OnSelection(void* data, wl_proxy*, wl_proxy* offer) { static_cast<Reader*>(data)->offer = offer; }
void OnFinished(void*, wl_proxy*) {}
const DeviceListener kDeviceListener{OnDataOffer, OnSelection, OnFinished, OnDataOffer};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wayland_stopped_reader TYPE\n");
    return 2;
  }
  Reader reader;
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "wayland_stopped_reader: no Wayland display\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &reader);
  wl_display_roundtrip(display);
  if (reader.seat == nullptr || reader.manager == nullptr) {
    std::fprintf(stderr, "wayland_stopped_reader: the compositor offers no seat or no data-control\n");
    return 1;
  }
  wl_proxy* device =
      wl_proxy_marshal_flags(reader.manager, kGetDataDevice, kWlrDataControl.device, 1, 0, nullptr, reader.seat);
  Listen(device, kDeviceListener, &reader);
  wl_display_roundtrip(display);
  if (reader.offer == nullptr) {
    std::fprintf(stderr, "wayland_stopped_reader: the clipboard is empty\n");
    return 1;
  }
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    return 1;
  }
  wl_proxy_marshal_flags(reader.offer, kReceive, nullptr, 1, 0, argv[1], ends[1]);
  wl_display_flush(display);
  close(ends[1]);
  pollfd pipe{ends[0], POLLIN, 0};
  char first[4096];
  if (poll(&pipe, 1, 30'000) != 1 || read(ends[0], first, sizeof first) <= 0) {
    std::fprintf(stderr, "wayland_stopped_reader: the owner sent nothing\n");
    return 1;
  }
  std::printf("began\n");
  std::fflush(stdout);
  // No events asked for: only the writer's end closing wakes it, whatever
  // the pipe holds.
  pipe.events = 0;
  if (poll(&pipe, 1, 60'000) != 1 || (pipe.revents & POLLHUP) == 0) {
    std::fprintf(stderr, "wayland_stopped_reader: the owner never gave up on this reader\n");
    return 1;
  }
  std::printf("dropped\n");
  std::fflush(stdout);
  char end = 0;
  while (read(STDIN_FILENO, &end, 1) > 0) {
  }
  return 0;
}
