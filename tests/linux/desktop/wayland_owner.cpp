// wayland_owner [--copies-when-read NEWER] TYPE FILE [TYPE FILE]...: owns the
// Wayland clipboard through wlroots' data-control, offering each TYPE with
// the bytes of its FILE, as a program with several formats does (wl-copy
// offers one content only: no text beside a password manager's hint). Says
// "ready" on standard output once the compositor has made it the owner;
// serves until another program takes the clipboard, then ends with status 0.
// With --copies-when-read, the first reader's asking makes it copy NEWER's
// bytes as a text, as a user copying during a press does, and only once the
// compositor has taken that copy does the reader get what it asked for: a
// press sees the newer copy come after its read, every time.
#include <wayland-client.h>

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "linux/wayland/data_control_protocol.h"

namespace {

using namespace clipquote::wayland;

struct Owner {
  std::map<std::string, std::string> offered;  // type: bytes
  std::optional<std::string> newer;            // copied when first read
  wl_display* display = nullptr;
  wl_seat* seat = nullptr;
  wl_proxy* manager = nullptr;
  wl_proxy* device = nullptr;
  wl_proxy* source = nullptr;       // the first content's
  wl_proxy* newerSource = nullptr;  // the newer copy's, once made
  std::vector<wl_proxy*> offers;    // the compositor's offers of the clipboard to this device
  bool cancelled = false;           // the clipboard is no longer this owner's
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* owner = static_cast<Owner*>(data);
  if (std::strcmp(interface, "wl_seat") == 0 && owner->seat == nullptr) {
    owner->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, kWlrDataControl.manager->name) == 0) {
    owner->manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, kWlrDataControl.manager, 1));
  }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

void CopyNewer(Owner& owner);

// A reader that is gone, or stops, loses its bytes; this owner serves on.
void WriteAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put <= 0) {
      break;
    }
    done += static_cast<std::size_t>(put);
  }
}

void OnSend(void* data, wl_proxy* source, const char* type, std::int32_t fd) {
  auto* owner = static_cast<Owner*>(data);
  if (source == owner->newerSource) {
    WriteAll(fd, *owner->newer);
  } else if (auto found = owner->offered.find(type); found != owner->offered.end()) {
    if (owner->newer && owner->newerSource == nullptr) {
      CopyNewer(*owner);
    }
    WriteAll(fd, found->second);
  }
  close(fd);
}
void OnCancelled(void* data, wl_proxy* source) {
  auto* owner = static_cast<Owner*>(data);
  owner->cancelled = owner->cancelled || source == (owner->newerSource ? owner->newerSource : owner->source);
}
const SourceListener kSourceListener{OnSend, OnCancelled};

void OnDataOffer(void* data, wl_proxy*, wl_proxy* offer) { static_cast<Owner*>(data)->offers.push_back(offer); }
void OnSelection(void*, wl_proxy*, wl_proxy*) {}
void OnFinished(void*, wl_proxy*) {}
const DeviceListener kDeviceListener{OnDataOffer, OnSelection, OnFinished, OnSelection};

// The requests, as the protocol's tables name them.
wl_proxy* CreateDataSource(wl_proxy* manager) {
  return wl_proxy_marshal_flags(manager, kCreateDataSource, kWlrDataControl.source, 1, 0, nullptr);
}
wl_proxy* GetDataDevice(wl_proxy* manager, wl_seat* seat) {
  return wl_proxy_marshal_flags(manager, kGetDataDevice, kWlrDataControl.device, 1, 0, nullptr, seat);
}
void OfferType(wl_proxy* source, const char* type) { wl_proxy_marshal_flags(source, kOfferType, nullptr, 1, 0, type); }
void SetSelection(wl_proxy* device, wl_proxy* source) {
  wl_proxy_marshal_flags(device, kSetSelection, nullptr, 1, 0, source);
}

// The newer copy, taken by the compositor (which has then told every device
// of it) before this returns.
void CopyNewer(Owner& owner) {
  owner.newerSource = CreateDataSource(owner.manager);
  Listen(owner.newerSource, kSourceListener, &owner);
  OfferType(owner.newerSource, "text/plain;charset=utf-8");
  SetSelection(owner.device, owner.newerSource);
  wl_display_roundtrip(owner.display);
}

// Read in one go: byte by byte, a text of 20 MB took seconds of the
// processor before the owner could say it was ready, as long again as the
// test allowed it on a busy machine.
std::string FileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes(std::filesystem::file_size(path), '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  Owner owner;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--copies-when-read") == 0) {
    owner.newer = FileBytes(argv[2]);
    first = 3;
  }
  for (int i = first; i + 1 < argc; i += 2) {
    owner.offered[argv[i]] = FileBytes(argv[i + 1]);
  }
  wl_display* display = wl_display_connect(nullptr);
  owner.display = display;
  if (display == nullptr) {
    std::fprintf(stderr, "wayland_owner: no Wayland display\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &owner);
  wl_display_roundtrip(display);
  if (owner.seat == nullptr || owner.manager == nullptr) {
    std::fprintf(stderr, "wayland_owner: the compositor offers no seat or no data-control\n");
    return 1;
  }
  wl_proxy* source = CreateDataSource(owner.manager);
  owner.source = source;
  Listen(source, kSourceListener, &owner);
  for (const auto& [type, bytes] : owner.offered) {
    OfferType(source, type.c_str());
  }
  wl_proxy* device = GetDataDevice(owner.manager, owner.seat);
  owner.device = device;
  Listen(device, kDeviceListener, &owner);
  SetSelection(device, source);
  wl_display_roundtrip(display);
  std::printf("ready\n");
  std::fflush(stdout);
  while (!owner.cancelled && wl_display_dispatch(display) >= 0) {
  }
  for (wl_proxy* offer : owner.offers) {
    wl_proxy_destroy(offer);
  }
  wl_proxy_destroy(device);
  if (owner.newerSource != nullptr) {
    wl_proxy_destroy(owner.newerSource);
  }
  wl_proxy_destroy(source);
  wl_proxy_destroy(owner.manager);
  wl_seat_destroy(owner.seat);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return owner.cancelled ? 0 : 1;
}
